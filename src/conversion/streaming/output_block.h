#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "conversion/streaming/stream_converter.h"

namespace hexquill {

// Output collected in one block and handed on to the sink when full. Writers
// ask for room first and may then copy fixed-size pieces that run past what
// they keep.
class OutputBlock {
public:
    // The most room asked for at a time.
    static constexpr std::size_t kSlack = 4096;
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

    explicit OutputBlock(ByteSink& sink, std::size_t blockSize = kDefaultBlockSize);

    // Room for at least bytes more (at most kSlack). The block is handed on
    // first when the bytes would take it past its size.
    char* room(std::size_t bytes)
    {
        if (size_ + bytes > roomLimit_)
            makeRoom(bytes);
        return data_.get() + size_;
    }
    void advanceTo(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    std::size_t size() const { return size_; }
    void truncate(std::size_t size) { size_ = size; }

    // Copies bytes in; a text larger than a block goes to the sink whole,
    // after what the block holds.
    void write(std::string_view bytes);
    void flush();

private:
    void makeRoom(std::size_t bytes);

    ByteSink& sink_;
    std::size_t blockSize_;
    // The store starts small, so that a short text costs no large buffer, and
    // grows up to the block size and the slack.
    std::size_t capacity_;
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    // Up to here room is given without a look at the block: the smaller of
    // the capacity and the block size.
    std::size_t roomLimit_;
};

} // namespace hexquill
