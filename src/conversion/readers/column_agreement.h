#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/readers/column_agreement_reference.h"

// Most lines of a dump show their bytes in an ASCII column of one character a
// byte; whether every character agrees is found with vector compares where
// the build has them (SSE2, and not HEXQUILL_SCALAR_ONLY), else with the plain
// reference check.
#if defined(__SSE2__) && !defined(HEXQUILL_SCALAR_ONLY)
#define HEXQUILL_VECTOR_COLUMN_CHECK 1
#include "conversion/readers/column_agreement_sse2.h"
#else
#define HEXQUILL_VECTOR_COLUMN_CHECK 0
#endif

namespace hexquill::dump {

inline constexpr bool kVectorColumnCheckBuilt = HEXQUILL_VECTOR_COLUMN_CHECK;

// Whether shown[i] is how an ASCII column shows bytes[i], for every i below
// count. useVector false takes the reference check even where the vector one
// is built.
inline bool columnAgrees(const std::uint8_t* bytes, const unsigned char* shown, std::size_t count,
                         [[maybe_unused]] bool useVector = true)
{
#if HEXQUILL_VECTOR_COLUMN_CHECK
    if (useVector)
        return columnAgreesSse2(bytes, shown, count);
#endif
    return columnAgreesReference(bytes, shown, count);
}

} // namespace hexquill::dump
