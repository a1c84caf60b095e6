#include "conversion/streaming/page_memory.h"

#include <cstring>
#include <new>
#include <windows.h>

namespace hexquill::page_memory {

char* allocate(std::size_t bytes)
{
    void* memory = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory == nullptr)
        throw std::bad_alloc();
    return static_cast<char*>(memory);
}

char* resize(char* memory, std::size_t oldBytes, std::size_t newBytes)
{
    char* moved = allocate(newBytes);
    std::memcpy(moved, memory, oldBytes < newBytes ? oldBytes : newBytes);
    release(memory, oldBytes);
    return moved;
}

void release(char* memory, std::size_t) noexcept { ::VirtualFree(memory, 0, MEM_RELEASE); }

} // namespace hexquill::page_memory
