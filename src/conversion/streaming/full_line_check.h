#pragma once

#include <string_view>

#include "conversion/streaming/full_line_reference.h"

// Most lines of a dump hold eight bytes in their usual places, and the stream
// takes such a line's pairs where they stand. Whether a line is one is found
// with vector compares where the build has them (SSE2, and not
// HEXQUILL_SCALAR_ONLY), else with the plain reference check.
#if defined(__SSE2__) && !defined(HEXQUILL_SCALAR_ONLY)
#define HEXQUILL_VECTOR_LINE_CHECK 1
#include "conversion/streaming/full_line_sse2.h"
#else
#define HEXQUILL_VECTOR_LINE_CHECK 0
#endif

namespace hexquill {

inline constexpr bool kVectorLineCheckBuilt = HEXQUILL_VECTOR_LINE_CHECK;

// useVector false takes the reference check even where the vector one is built.
inline bool isFullDumpLine(std::string_view line, [[maybe_unused]] bool useVector)
{
#if HEXQUILL_VECTOR_LINE_CHECK
    if (useVector)
        return isFullDumpLineSse2(line);
#endif
    return isFullDumpLineReference(line);
}

} // namespace hexquill
