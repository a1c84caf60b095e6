#pragma once

#include <string_view>

#include "conversion/kernels.h"
#include "conversion/streaming/full_line_reference.h"

// Most lines of a dump hold eight bytes in their usual places, and the stream
// takes such a line's pairs where they stand. Whether a line is one is found
// by the SSE2 kernel where kernels() has it, else by the plain reference.
#if HEXQUILL_VECTOR_KERNELS
#include "conversion/streaming/full_line_sse2.h"
#endif

namespace hexquill {

// sse2: kernels().sse2 as the conversion took it at its start.
inline bool isFullDumpLine(std::string_view line, [[maybe_unused]] bool sse2)
{
#if HEXQUILL_VECTOR_KERNELS
    if (sse2)
        return isFullDumpLineSse2(line);
#endif
    return isFullDumpLineReference(line);
}

} // namespace hexquill
