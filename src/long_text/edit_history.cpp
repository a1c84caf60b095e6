#include "edit_history.h"

#include <utility>

namespace hexquill::long_text {

void EditHistory::record(TextEdit edit)
{
    undone_.clear();
    done_.push_back(std::move(edit));
    if (done_.size() > kMostSteps)
        done_.pop_front();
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
}

} // namespace hexquill::long_text
