#include "long_text/edit_history.h"

#include <utility>

namespace hexquill::long_text {

void EditHistory::record(TextEdit edit)
{
    for (const TextEdit& dropped : undone_)
        heldBytes_ -= bytesOf(dropped);
    undone_.clear();
    heldBytes_ += bytesOf(edit);
    done_.push_back(std::move(edit));
    while (done_.size() > kMostSteps || (done_.size() > 1 && heldBytes_ > mostBytes_)) {
        heldBytes_ -= bytesOf(done_.front());
        done_.pop_front();
    }
}

const TextEdit* EditHistory::undo()
{
    if (done_.empty())
        return nullptr;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return &undone_.back();
}

const TextEdit* EditHistory::redo()
{
    if (undone_.empty())
        return nullptr;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return &done_.back();
}

void EditHistory::clear()
{
    done_.clear();
    undone_.clear();
    heldBytes_ = 0;
}

} // namespace hexquill::long_text
