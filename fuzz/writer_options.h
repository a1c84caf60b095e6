#pragma once

#include <cstdint>
#include <string_view>

#include "conversion/writers/byte_writers.h"

namespace hexquill {

// A writer's options from two bytes of a fuzz input: the bytes per line (0,
// or a count the writer refuses: its default) and flags for the hex case,
// the base, the length symbol and escaping every byte.
inline WriterOptions writerOptionsOf(std::string_view writer, std::uint8_t perLine, std::uint8_t flags)
{
    WriterOptions options;
    if (perLine != 0)
        options.perLine = perLine;
    options.hexCase = flags & 1 ? HexCase::Lower : HexCase::Upper;
    options.base = flags & 16 ? ValueBase::Decimal : ValueBase::Hex;
    options.lengthSymbol = (flags & 2) == 0;
    options.escapeAll = (flags & 4) != 0;
    if (checkWriterOptions(writer, options))
        options.perLine.reset();
    return options;
}

} // namespace hexquill
