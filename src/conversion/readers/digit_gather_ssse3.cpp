#include "digit_gather.h"

#if HEXQUILL_VECTOR_DIGIT_GATHER
#include <tmmintrin.h>

namespace hexquill::dump {

bool digitGatherSsse3Runs()
{
    static const bool runs = __builtin_cpu_supports("ssse3");
    return runs;
}

__attribute__((target("ssse3"))) bool gatherHexBytesSsse3(const unsigned char* line, const GatherStep* steps,
                                                          std::size_t stepCount, std::uint8_t* out)
{
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
    const __m128i belowA = _mm_set1_epi8('a' - 1), aboveF = _mm_set1_epi8('f' + 1);
    const __m128i lowerCase = _mm_set1_epi8(0x20), letterBase = _mm_set1_epi8('a' - 10);
    const __m128i lowNibble = _mm_set1_epi16(0x00F0);
    for (std::size_t s = 0; s < stepCount; ++s) {
        const GatherStep& step = steps[s];
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + step.from));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + step.from + 16));
        const __m128i c =
            _mm_or_si128(_mm_shuffle_epi8(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(step.low.data()))),
                         _mm_shuffle_epi8(second, _mm_loadu_si128(reinterpret_cast<const __m128i*>(step.high.data()))));
        // Characters at or above 0x80 are negative, so no compare takes them.
        const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(c, belowZero), _mm_cmplt_epi8(c, aboveNine));
        const __m128i folded = _mm_or_si128(c, lowerCase);
        const __m128i isLetter = _mm_and_si128(_mm_cmpgt_epi8(folded, belowA), _mm_cmplt_epi8(folded, aboveF));
        const unsigned valid = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)));
        if ((valid & step.usedLanes) != step.usedLanes)
            return false;
        const __m128i value = _mm_or_si128(_mm_and_si128(isDigit, _mm_sub_epi8(c, zero)),
                                           _mm_and_si128(isLetter, _mm_sub_epi8(folded, letterBase)));
        // Each 16-bit lane holds a byte's first digit low and its second high.
        const __m128i bytes = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(value, 4), lowNibble), _mm_srli_epi16(value, 8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + step.firstByte), _mm_packus_epi16(bytes, bytes));
    }
    return true;
}

} // namespace hexquill::dump
#endif
