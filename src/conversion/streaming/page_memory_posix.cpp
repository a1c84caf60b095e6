#include "conversion/streaming/page_memory.h"

#include <cstring>
#include <new>
#include <sys/mman.h>

namespace hexquill::page_memory {

namespace {

// A few dozen huge pages instead of thousands of small ones: fewer page faults.
void preferHugePages([[maybe_unused]] char* memory, [[maybe_unused]] std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    ::madvise(memory, bytes, MADV_HUGEPAGE);
#endif
}

} // namespace

char* allocate(std::size_t bytes)
{
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    preferHugePages(static_cast<char*>(memory), bytes);
    return static_cast<char*>(memory);
}

char* resize(char* memory, std::size_t oldBytes, std::size_t newBytes)
{
#ifdef MREMAP_MAYMOVE
    // Linux moves the pages themselves, not their content.
    void* moved = ::mremap(memory, oldBytes, newBytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED)
        throw std::bad_alloc();
    preferHugePages(static_cast<char*>(moved), newBytes);
    return static_cast<char*>(moved);
#else
    char* moved = allocate(newBytes);
    std::memcpy(moved, memory, oldBytes < newBytes ? oldBytes : newBytes);
    release(memory, oldBytes);
    return moved;
#endif
}

void release(char* memory, std::size_t bytes) noexcept { ::munmap(memory, bytes); }

} // namespace hexquill::page_memory
