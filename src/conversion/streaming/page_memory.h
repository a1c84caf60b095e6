#pragma once

#include <cstddef>

// Memory taken from the system in whole pages, for a large buffer that grows.
// Each system has its own file behind this header: page_memory_posix.cpp
// (where it can, growing moves no bytes, and Linux backs the memory with huge
// pages) and page_memory_windows.cpp. The build picks one.
namespace hexquill::page_memory {

// At least bytes of fresh memory; throws std::bad_alloc when there is none.
char* allocate(std::size_t bytes);

// The memory grown (or shrunk) from oldBytes to newBytes, its content kept;
// it may move. Throws std::bad_alloc, leaving the memory as it was.
char* resize(char* memory, std::size_t oldBytes, std::size_t newBytes);

// Gives back memory of bytes from allocate() or resize().
void release(char* memory, std::size_t bytes) noexcept;

} // namespace hexquill::page_memory
