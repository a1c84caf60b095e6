#include "conversion/streaming/output_block.h"

#include <algorithm>
#include <cstring>

namespace hexquill {

OutputBlock::OutputBlock(ByteSink& sink, std::size_t blockSize)
    : sink_(sink), blockSize_(blockSize), capacity_(std::min(4 * kSlack, blockSize + kSlack)),
      data_(std::make_unique_for_overwrite<char[]>(capacity_)), roomLimit_(std::min(capacity_, blockSize_))
{
}

void OutputBlock::makeRoom(std::size_t bytes)
{
    if (size_ + bytes > blockSize_)
        flush();
    if (size_ + bytes > capacity_) {
        const std::size_t capacity = std::min(std::max(capacity_ * 4, size_ + bytes), blockSize_ + kSlack);
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }
    roomLimit_ = std::min(capacity_, blockSize_);
}

void OutputBlock::write(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (bytes.size() > blockSize_) {
        flush();
        sink_.write(bytes);
        return;
    }
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    size_ += bytes.size();
}

void OutputBlock::flush()
{
    if (size_ > 0)
        sink_.write(std::string_view(data_.get(), size_));
    size_ = 0;
}

} // namespace hexquill
