#pragma once

#include <cstddef>
#include <cstdint>
#include <emmintrin.h>

#include "conversion/readers/line_checks_reference.h"

// The checks of line_checks_reference.h with SSE2 compares, sixteen
// characters at a time.
namespace hexquill::dump {

// length and labelLength (no more than length) are multiples of 16: the
// caller pads model, mask (with 0) and labels, and makes sure that length
// characters of line may be read.
inline bool layoutOrLabelsDifferSse2(const unsigned char* line, const unsigned char* model, const unsigned char* mask,
                                     std::size_t length, const unsigned char* labels, std::size_t labelLength)
{
    const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
    // Set wherever a character is not as it should be.
    __m128i wrong = _mm_setzero_si128();
    const auto layoutWrong = [&](__m128i text, std::size_t i) {
        const __m128i shape = _mm_loadu_si128(reinterpret_cast<const __m128i*>(model + i));
        const __m128i where = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
        return _mm_and_si128(_mm_xor_si128(text, shape), where);
    };
    std::size_t i = 0;
    for (; i < labelLength; i += 16) {
        const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
        const __m128i digit = _mm_sub_epi8(text, zero);
        const __m128i decimal = _mm_cmpeq_epi8(_mm_min_epu8(digit, nine), digit);
        const __m128i notDecimal = _mm_andnot_si128(decimal, _mm_loadu_si128(reinterpret_cast<const __m128i*>(labels + i)));
        wrong = _mm_or_si128(wrong, _mm_or_si128(layoutWrong(text, i), notDecimal));
    }
    for (; i < length; i += 16)
        wrong = _mm_or_si128(wrong, layoutWrong(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i)), i));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(wrong, _mm_setzero_si128())) != 0xFFFF;
}

inline bool decodeHexPairsSse2(const unsigned char* text, std::size_t count, std::uint8_t* out)
{
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
    const __m128i belowA = _mm_set1_epi8('a' - 1), aboveF = _mm_set1_epi8('f' + 1);
    const __m128i lowerCase = _mm_set1_epi8(0x20), letterBase = _mm_set1_epi8('a' - 10);
    const __m128i lowNibble = _mm_set1_epi16(0x00F0);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        // Characters at or above 0x80 are negative, so no compare takes them.
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 2 * i));
        const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(c, belowZero), _mm_cmplt_epi8(c, aboveNine));
        const __m128i folded = _mm_or_si128(c, lowerCase);
        const __m128i isLetter = _mm_and_si128(_mm_cmpgt_epi8(folded, belowA), _mm_cmplt_epi8(folded, aboveF));
        if (_mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)) != 0xFFFF)
            return false;
        const __m128i value = _mm_or_si128(_mm_and_si128(isDigit, _mm_sub_epi8(c, zero)),
                                           _mm_and_si128(isLetter, _mm_sub_epi8(folded, letterBase)));
        // Each 16-bit lane holds a byte's first digit low and its second high.
        const __m128i bytes = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(value, 4), lowNibble), _mm_srli_epi16(value, 8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(bytes, bytes));
    }
    return decodeHexPairsReference(text + 2 * i, count - i, out + i);
}

} // namespace hexquill::dump
