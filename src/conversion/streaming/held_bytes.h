#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace hexquill {

// A growable byte store for what the C++ table keeps until the end. While it
// needs less than one page step it lives on the heap; from there on in page
// memory (page_memory.h), grown by whole steps. The default
// step is a huge page: tens of megabytes then cost a few dozen page faults
// instead of thousands, and on Linux growing copies nothing.
class HeldBytes {
public:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    explicit HeldBytes(std::size_t pageStep = kHugePage);
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;
    ~HeldBytes();

    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_, size_}; }
    char* data() { return data_; }

    void reserve(std::size_t bytes);
    void append(std::string_view bytes);
    // Room for bytes more at the end, to be written there and then kept with
    // commit(bytes).
    char* room(std::size_t bytes)
    {
        if (size_ + bytes > capacity_)
            grow(std::max(size_ + bytes, capacity_ * 2));
        return data_ + size_;
    }
    void commit(std::size_t bytes) { size_ += bytes; }
    void truncate(std::size_t size);
    // Gives the memory back; the store is empty after it.
    void release();

private:
    void grow(std::size_t bytes);

    std::size_t pageStep_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool inPages_ = false;
};

} // namespace hexquill
