#pragma once

#include <ostream>

#include "table_options/table_options.h"

namespace hexquill::options {

// Readable failures: the texts as the settings file would hold them.
inline void PrintTo(const OptionTexts& texts, std::ostream* out)
{
    *out << "{from=" << texts.format << " name=" << texts.name << " per-line=" << texts.perLine
         << " case=" << texts.hexCase << " gaps=" << texts.gaps << " unreadable=" << texts.unreadable
         << " endian=" << texts.byteOrder << " tables=" << texts.tables << "}";
}

} // namespace hexquill::options
