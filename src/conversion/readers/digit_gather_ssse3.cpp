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
    const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
    const __m128i lowerCase = _mm_set1_epi8(0x20), a = _mm_set1_epi8('a'), five = _mm_set1_epi8(5);
    const __m128i ten = _mm_set1_epi8(10);
    // Each byte's first digit times 16 plus its second.
    const __m128i weights = _mm_set1_epi16(0x0110);
    for (std::size_t s = 0; s < stepCount; ++s) {
        const GatherStep& step = steps[s];
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + step.from));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + step.from + 16));
        const __m128i c =
            _mm_or_si128(_mm_shuffle_epi8(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(step.low.data()))),
                         _mm_shuffle_epi8(second, _mm_loadu_si128(reinterpret_cast<const __m128i*>(step.high.data()))));
        // Unsigned: a digit is 0 to 9 above '0', a letter 0 to 5 above 'a'
        // once folded to lower case; every other character is further off.
        const __m128i digit = _mm_sub_epi8(c, zero);
        const __m128i letter = _mm_sub_epi8(_mm_or_si128(c, lowerCase), a);
        const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, nine), digit);
        const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, five), letter);
        const unsigned valid = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)));
        if ((valid & step.usedLanes) != step.usedLanes)
            return false;
        // A digit's value is below 10 and a letter's distance from '0' above
        // 15; a letter's value is 10 to 15 and a digit's distance from 'a' wraps
        // above 0xC0: the smaller of the two is the value.
        const __m128i value = _mm_min_epu8(digit, _mm_add_epi8(letter, ten));
        const __m128i bytes = _mm_maddubs_epi16(value, weights);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + step.firstByte), _mm_packus_epi16(bytes, bytes));
    }
    return true;
}

} // namespace hexquill::dump
#endif
