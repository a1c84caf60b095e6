#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/readers/line_checks_reference.h"

// The checks that read a line by position, with vector compares where the
// build has them (SSE2, and not HEXQUILL_SCALAR_ONLY), else the plain
// reference versions. useVector false takes the reference even where the
// vector versions are built.
#if defined(__SSE2__) && !defined(HEXQUILL_SCALAR_ONLY)
#define HEXQUILL_VECTOR_LINE_CHECKS 1
#include "conversion/readers/line_checks_sse2.h"
#else
#define HEXQUILL_VECTOR_LINE_CHECKS 0
#endif

namespace hexquill::dump {

inline constexpr bool kVectorLineChecksBuilt = HEXQUILL_VECTOR_LINE_CHECKS;

// Whether line differs from model where mask is 0xFF, or has a character
// other than a decimal digit where labels is 0xFF. length and labelLength (no
// more than length) are multiples of 16; line may be read length characters.
inline bool layoutOrLabelsDiffer(const unsigned char* line, const unsigned char* model, const unsigned char* mask,
                                 std::size_t length, const unsigned char* labels, std::size_t labelLength,
                                 [[maybe_unused]] bool useVector = true)
{
#if HEXQUILL_VECTOR_LINE_CHECKS
    if (useVector)
        return layoutOrLabelsDifferSse2(line, model, mask, length, labels, labelLength);
#endif
    return layoutDiffersReference(line, model, mask, length) || !decimalWhereMaskedReference(line, labels, labelLength);
}

inline bool decodeHexPairs(const unsigned char* text, std::size_t count, std::uint8_t* out,
                           [[maybe_unused]] bool useVector = true)
{
#if HEXQUILL_VECTOR_LINE_CHECKS
    if (useVector)
        return decodeHexPairsSse2(text, count, out);
#endif
    return decodeHexPairsReference(text, count, out);
}

} // namespace hexquill::dump
