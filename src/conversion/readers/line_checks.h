#pragma once

#include <cstddef>
#include <cstdint>

#include "line_checks_reference.h"

// The checks that read a line by position, with vector compares where the
// build has them (SSE2, and not HEXQUILL_SCALAR_ONLY), else the plain
// reference versions. useVector false takes the reference even where the
// vector versions are built.
#if defined(__SSE2__) && !defined(HEXQUILL_SCALAR_ONLY)
#define HEXQUILL_VECTOR_LINE_CHECKS 1
#include "line_checks_sse2.h"
#else
#define HEXQUILL_VECTOR_LINE_CHECKS 0
#endif

namespace hexquill::dump {

inline constexpr bool kVectorLineChecksBuilt = HEXQUILL_VECTOR_LINE_CHECKS;

// length is a multiple of 16; line may be read that far.
inline bool layoutDiffers(const unsigned char* line, const unsigned char* model, const unsigned char* mask,
                          std::size_t length, [[maybe_unused]] bool useVector = true)
{
#if HEXQUILL_VECTOR_LINE_CHECKS
    if (useVector)
        return layoutDiffersSse2(line, model, mask, length);
#endif
    return layoutDiffersReference(line, model, mask, length);
}

// length is a multiple of 16; line may be read that far.
inline bool decimalWhereMasked(const unsigned char* line, const unsigned char* mask, std::size_t length,
                               [[maybe_unused]] bool useVector = true)
{
#if HEXQUILL_VECTOR_LINE_CHECKS
    if (useVector)
        return decimalWhereMaskedSse2(line, mask, length);
#endif
    return decimalWhereMaskedReference(line, mask, length);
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
