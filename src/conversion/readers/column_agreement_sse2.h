#pragma once

#include <cstddef>
#include <cstdint>
#include <emmintrin.h>

#include "conversion/readers/column_agreement_reference.h"

namespace hexquill::dump {

// Sixteen bytes as two loads of eight: the bytes of a line were just stored
// eight at a time (gatherHexBytesSsse3), and a load that spans two stores
// waits for them to reach the cache instead of taking their values.
inline __m128i loadBytes16(const std::uint8_t* bytes)
{
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 8)));
}

// The ASCII column check with SSE2 compares, sixteen characters at a time:
// the same answer as columnAgreesReference (column_agreement_reference.h).
inline bool columnAgreesSse2(const std::uint8_t* bytes, const unsigned char* shown, std::size_t count)
{
    // Printable bytes, 0x20 to 0x7E, are -0x60 to -0x02 once the top bit flips.
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i belowPrintable = _mm_set1_epi8(static_cast<char>(0x1F ^ 0x80));
    const __m128i abovePrintable = _mm_set1_epi8(static_cast<char>(0x7F ^ 0x80));
    const __m128i dot = _mm_set1_epi8('.');
    // Which of the characters agree with their bytes.
    const auto agreeing = [&](__m128i byte, __m128i text) {
        const __m128i signedByte = _mm_xor_si128(byte, flip);
        const __m128i prints =
            _mm_and_si128(_mm_cmpgt_epi8(signedByte, belowPrintable), _mm_cmplt_epi8(signedByte, abovePrintable));
        const __m128i expected = _mm_or_si128(_mm_and_si128(prints, byte), _mm_andnot_si128(prints, dot));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(expected, text));
    };
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        if (agreeing(loadBytes16(bytes + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown + i))) != 0xFFFF)
            return false;
    }
    // Eight more, as the lines of eight bytes have.
    if (i + 8 <= count) {
        if ((agreeing(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + i)),
                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(shown + i))) & 0xFF) != 0xFF)
            return false;
        i += 8;
    }
    return columnAgreesReference(bytes + i, shown + i, count - i);
}

} // namespace hexquill::dump
