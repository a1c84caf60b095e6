#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "conversion/kernels.h"
#include "conversion/readers/hex_pairs.h"

// Decoding the bytes of a line whose hex digits stand at known places (each
// byte's two digits, in memory order): the plain reference reads them one by
// one; the SSSE3 kernel (where kernels() has it) shuffles up to eight bytes'
// digits at each step out of two 16-character windows of the line and
// decodes them together.
#if HEXQUILL_VECTOR_KERNELS
#include <tmmintrin.h>
#endif

namespace hexquill::dump {

// One step: the digits of up to eight bytes, all within the 32 characters
// from `from`.
struct GatherStep {
    std::uint16_t from = 0;
    std::uint16_t firstByte = 0; // the step's first byte among the line's
    // Shuffles of the windows at from and from + 16; 0x80: none. Lanes past
    // the step's bytes take the digit at from, so that they check nothing
    // the line's own digits do not.
    std::array<std::uint8_t, 16> low{}, high{};
};

// No steps where the digits lie too far apart for them.
struct DigitGather {
    std::vector<GatherStep> steps;
    std::size_t reach = 0; // how far past the line's start the steps read
};

// The steps for bytes whose digits stand at nibbles[2 * i] and nibbles[2 * i + 1].
DigitGather planDigitGather(std::span<const std::uint16_t> nibbles);

// The plain reference: false when a digit is no hex digit.
inline bool gatherHexBytesReference(const unsigned char* line, const std::uint16_t* nibbles, std::size_t count,
                                    std::uint8_t* out)
{
    unsigned notPair = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned value = hexPairValue(line[nibbles[2 * i]], line[nibbles[2 * i + 1]]);
        notPair |= value;
        out[i] = static_cast<std::uint8_t>(value);
    }
    return notPair < 0x100;
}

#if HEXQUILL_VECTOR_KERNELS
// Writes eight bytes at each step's first byte, so out must have room for
// seven more than the line's bytes, whatever the answer; line must be
// readable to the plan's reach.
__attribute__((target("ssse3"))) inline bool gatherHexBytesSsse3(const unsigned char* line, const GatherStep* steps,
                                                                 std::size_t stepCount, std::uint8_t* out)
{
    const __m128i zero = _mm_set1_epi8('0'), lowerCase = _mm_set1_epi8(0x20), a = _mm_set1_epi8('a');
    const __m128i ten = _mm_set1_epi8(10);
    // Unsigned and saturating: the top bit is set where a digit is 10 or
    // more above '0', and where a letter is 6 or more above 'a'.
    const __m128i digitTop = _mm_set1_epi8(0x80 - 10), letterTop = _mm_set1_epi8(0x80 - 6);
    // Each byte's first digit times 16 plus its second.
    const __m128i weights = _mm_set1_epi16(0x0110);
    __m128i notHex = _mm_setzero_si128();
    for (std::size_t s = 0; s < stepCount; ++s) {
        const GatherStep& step = steps[s];
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + step.from));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + step.from + 16));
        const __m128i c =
            _mm_or_si128(_mm_shuffle_epi8(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(step.low.data()))),
                         _mm_shuffle_epi8(second, _mm_loadu_si128(reinterpret_cast<const __m128i*>(step.high.data()))));
        // A digit is 0 to 9 above '0', a letter 0 to 5 above 'a' once folded
        // to lower case; every other character is further off from both.
        const __m128i digit = _mm_sub_epi8(c, zero);
        const __m128i letter = _mm_sub_epi8(_mm_or_si128(c, lowerCase), a);
        notHex = _mm_or_si128(notHex, _mm_and_si128(_mm_adds_epu8(digit, digitTop), _mm_adds_epu8(letter, letterTop)));
        // A digit's value is below 10 and a letter's distance from '0' above
        // 15; a letter's value is 10 to 15 and a digit's distance from 'a' wraps
        // above 0xC0: the smaller of the two is the value.
        const __m128i value = _mm_min_epu8(digit, _mm_add_epi8(letter, ten));
        const __m128i bytes = _mm_maddubs_epi16(value, weights);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + step.firstByte), _mm_packus_epi16(bytes, bytes));
    }
    return _mm_movemask_epi8(notHex) == 0;
}
#endif

// The bytes of a line, by a plan's steps where ssse3 is true (kernels().ssse3
// and a plan with steps), else by the reference. out has room for 7 bytes
// more than the line's, and line may be read up to the plan's reach. Always
// inlined, so that in a loop built for SSSE3 as a whole the steps are
// inlined too.
[[gnu::always_inline]] inline bool gatherHexBytes(const unsigned char* line, std::span<const std::uint16_t> nibbles,
                                                  [[maybe_unused]] std::span<const GatherStep> steps,
                                                  [[maybe_unused]] bool ssse3, std::uint8_t* out)
{
#if HEXQUILL_VECTOR_KERNELS
    if (ssse3)
        return gatherHexBytesSsse3(line, steps.data(), steps.size(), out);
#endif
    return gatherHexBytesReference(line, nibbles.data(), nibbles.size() / 2, out);
}

// Whether a plan's steps run: kernels() has SSSE3 and the plan has steps.
inline bool gatherRunsSsse3(const DigitGather& plan) { return kernels().ssse3 && !plan.steps.empty(); }

// The same by a plan, with its steps where they run.
inline bool gatherHexBytes(const unsigned char* line, std::span<const std::uint16_t> nibbles, const DigitGather& plan,
                           std::uint8_t* out)
{
    return gatherHexBytes(line, nibbles, plan.steps, gatherRunsSsse3(plan), out);
}

} // namespace hexquill::dump
