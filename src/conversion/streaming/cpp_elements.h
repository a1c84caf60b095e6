#pragma once

#include <cstddef>

#include "conversion/streaming/cpp_elements_reference.h"

// The C++ table's elements, "0xPP," each, made from the pairs it keeps: by
// byte shuffles where the build has them (x86, and not HEXQUILL_SCALAR_ONLY)
// and the processor runs SSSE3, else by the plain reference.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(HEXQUILL_SCALAR_ONLY)
#define HEXQUILL_VECTOR_CPP_ELEMENTS 1
#include "conversion/processor_features.h"
#include "conversion/streaming/cpp_elements_ssse3.h"
#else
#define HEXQUILL_VECTOR_CPP_ELEMENTS 0
#endif

namespace hexquill {

// Whether writeCppElements takes the vector path when asked to.
inline bool cppElementsVectorRuns()
{
#if HEXQUILL_VECTOR_CPP_ELEMENTS
    return processorHasSsse3();
#else
    return false;
#endif
}

// useVector false takes the reference even where the vector path runs.
inline char* writeCppElements(char* out, const char* pairs, std::size_t count, [[maybe_unused]] bool useVector)
{
#if HEXQUILL_VECTOR_CPP_ELEMENTS
    if (useVector)
        return writeCppElementsSsse3(out, pairs, count);
#endif
    return writeCppElementsReference(out, pairs, count);
}

} // namespace hexquill
