#pragma once

#include <cstdint>
#include <emmintrin.h>
#include <string_view>

#include "dump_line.h"

namespace hexquill {

// The full dump line check with SSE2 compares: the same answer as
// isFullDumpLineReference (full_line_reference.h), in a few instructions.
inline bool isFullDumpLineSse2(std::string_view line)
{
    if (line.size() < kByteColumnsEnd)
        return false;
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + 16));
    const auto last = static_cast<unsigned char>(line[kByteColumnsEnd - 1]);
    if ((_mm_movemask_epi8(low) | _mm_movemask_epi8(high) | (last & 0x80u)) != 0)
        return false;
    const __m128i blank = _mm_set1_epi8(' ');
    const std::uint64_t blanks =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, blank))) |
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, blank)))) << 16 |
        static_cast<std::uint64_t>(last == ' ') << 32;
    // Blanks after every pair but the last, relative to the columns' start.
    constexpr std::uint64_t kSeparators = 0b100100100100100100100;
    return ((blanks >> (kByteColumnsStart - 1)) & 0x7FFFFFu) == kSeparators;
}

} // namespace hexquill
