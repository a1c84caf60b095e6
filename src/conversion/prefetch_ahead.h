#pragma once

#include <cstdint>

namespace hexquill {

// How far past the line being read the input is asked into the cache. The
// loops over runs of lines are bound more by waiting for their input (a
// mapped file, whose pages are fetched as they are first read) than by their
// instructions; about a thousand characters ahead, the input is there when
// its line is read.
inline constexpr std::uintptr_t kPrefetchAhead = 1024;

// Always inlined: as a function of its own, whose prefetch changes nothing
// the program can see, its calls are dropped.
[[gnu::always_inline]] inline void prefetchAhead([[maybe_unused]] const void* line)
{
#if defined(__GNUC__)
    // Counted as a number, not as a pointer that may pass the text's end:
    // a prefetch never faults.
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(line) + kPrefetchAhead));
#endif
}

} // namespace hexquill
