#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <emmintrin.h>
#include <string_view>

#include "conversion/dump_line.h"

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

// Where the first line end (LF or CR) lies among the kLineEndWindow bytes at
// text, or kLineEndWindow when there is none.
inline constexpr std::size_t kLineEndWindow = 48;

inline std::size_t firstLineEndSse2(const char* text)
{
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    std::uint64_t ends = 0;
    for (std::size_t part = 0; part < kLineEndWindow / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * part));
        const auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn))));
        ends |= static_cast<std::uint64_t>(found) << (16 * part);
    }
    return ends == 0 ? kLineEndWindow : static_cast<std::size_t>(std::countr_zero(ends));
}

} // namespace hexquill
