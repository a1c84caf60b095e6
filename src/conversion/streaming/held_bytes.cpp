#include "conversion/streaming/held_bytes.h"

#include <algorithm>
#include <cstring>

#include "conversion/streaming/page_memory.h"

namespace hexquill {

HeldBytes::HeldBytes(std::size_t pageStep) : pageStep_(pageStep) {}

HeldBytes::~HeldBytes() { release(); }

void HeldBytes::reserve(std::size_t bytes)
{
    if (bytes > capacity_)
        grow(bytes);
}

void HeldBytes::append(std::string_view bytes)
{
    if (size_ + bytes.size() > capacity_)
        grow(std::max(size_ + bytes.size(), capacity_ * 2));
    if (!bytes.empty())
        std::memcpy(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void HeldBytes::truncate(std::size_t size) { size_ = std::min(size, size_); }

void HeldBytes::release()
{
    if (inPages_)
        page_memory::release(data_, capacity_);
    else
        delete[] data_;
    data_ = nullptr;
    size_ = capacity_ = 0;
    inPages_ = false;
}

void HeldBytes::grow(std::size_t bytes)
{
    if (bytes >= pageStep_ || inPages_) {
        // Once in page memory, always: it only grows.
        const std::size_t capacity = (bytes + pageStep_ - 1) / pageStep_ * pageStep_;
        if (inPages_) {
            data_ = page_memory::resize(data_, capacity_, capacity);
        } else {
            char* memory = page_memory::allocate(capacity);
            if (size_)
                std::memcpy(memory, data_, size_);
            delete[] data_;
            data_ = memory;
            inPages_ = true;
        }
        capacity_ = capacity;
        return;
    }
    const std::size_t capacity = std::max<std::size_t>(bytes, 4096);
    char* memory = new char[capacity];
    if (size_)
        std::memcpy(memory, data_, size_);
    delete[] data_;
    data_ = memory;
    capacity_ = capacity;
}

} // namespace hexquill
