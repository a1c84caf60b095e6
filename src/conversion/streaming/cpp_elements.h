#pragma once

#include <cstddef>

#include "conversion/kernels.h"
#include "conversion/streaming/cpp_elements_reference.h"

// The C++ table's elements, "0xPP," each, made from the pairs it keeps: by
// byte shuffles where kernels() has SSSE3, else by the plain reference.
#if HEXQUILL_VECTOR_KERNELS
#include "conversion/streaming/cpp_elements_ssse3.h"
#endif

namespace hexquill {

// ssse3: kernels().ssse3 as the conversion took it at its start.
inline char* writeCppElements(char* out, const char* pairs, std::size_t count, [[maybe_unused]] bool ssse3)
{
#if HEXQUILL_VECTOR_KERNELS
    if (ssse3)
        return writeCppElementsSsse3(out, pairs, count);
#endif
    return writeCppElementsReference(out, pairs, count);
}

} // namespace hexquill
