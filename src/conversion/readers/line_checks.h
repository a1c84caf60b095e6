#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/kernels.h"
#include "conversion/readers/line_checks_reference.h"

// The checks that read a line by position: the SSE2 kernels where kernels()
// has them, else the plain references.
#if HEXQUILL_VECTOR_KERNELS
#include "conversion/readers/line_checks_sse2.h"
#endif

namespace hexquill::dump {

// Whether line differs from model where mask is 0xFF, or has a character
// other than a decimal digit where labels is 0xFF. length and labelLength (no
// more than length) are multiples of 16; line may be read length characters.
inline bool layoutOrLabelsDiffer(const unsigned char* line, const unsigned char* model, const unsigned char* mask,
                                 std::size_t length, const unsigned char* labels, std::size_t labelLength)
{
#if HEXQUILL_VECTOR_KERNELS
    if (kernels().sse2)
        return layoutOrLabelsDifferSse2(line, model, mask, length, labels, labelLength);
#endif
    return layoutDiffersReference(line, model, mask, length) || !decimalWhereMaskedReference(line, labels, labelLength);
}

inline bool decodeHexPairs(const unsigned char* text, std::size_t count, std::uint8_t* out)
{
#if HEXQUILL_VECTOR_KERNELS
    if (kernels().sse2)
        return decodeHexPairsSse2(text, count, out);
#endif
    return decodeHexPairsReference(text, count, out);
}

} // namespace hexquill::dump
