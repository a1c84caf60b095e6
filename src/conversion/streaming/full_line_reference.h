#pragma once

#include <string_view>

#include "conversion/dump_line.h"

namespace hexquill {

// The plain reference check of a full dump line, byte by byte: the line is
// ASCII up to the end of its byte columns, and those hold blanks exactly
// between eight pairs, "6A 00 E8 4F 02 00 00 A3". The vector check
// (full_line_sse2.h) must give the same answer for every line.
inline bool isFullDumpLineReference(std::string_view line)
{
    if (line.size() < kByteColumnsEnd)
        return false;
    for (std::size_t i = 0; i < kByteColumnsEnd; ++i)
        if (static_cast<unsigned char>(line[i]) >= 0x80u)
            return false;
    for (std::size_t i = 0; i < kByteColumnsWidth; ++i) {
        const bool separator = i % 3 == 2;
        if ((line[kByteColumnsStart - 1 + i] == ' ') != separator)
            return false;
    }
    return true;
}

} // namespace hexquill
