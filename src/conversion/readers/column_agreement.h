#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/kernels.h"
#include "conversion/readers/column_agreement_reference.h"

// Most lines of a dump show their bytes in an ASCII column of one character a
// byte; whether every character agrees is found by the SSE2 kernel where
// kernels() has it, else by the plain reference.
#if HEXQUILL_VECTOR_KERNELS
#include "conversion/readers/column_agreement_sse2.h"
#endif

namespace hexquill::dump {

// Whether shown[i] is how an ASCII column shows bytes[i], for every i below
// count.
inline bool columnAgrees(const std::uint8_t* bytes, const unsigned char* shown, std::size_t count)
{
#if HEXQUILL_VECTOR_KERNELS
    if (kernels().sse2)
        return columnAgreesSse2(bytes, shown, count);
#endif
    return columnAgreesReference(bytes, shown, count);
}

} // namespace hexquill::dump
