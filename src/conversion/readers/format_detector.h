#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

// A line kept for the detector, with its 1-based number.
struct HeldLine {
    std::string_view text;
    std::uint64_t number;
};

// Which format a dump's first lines are in: every reader reads them, and
// of those that read the most lines without an error, the ones that agree
// on the bytes. Plain hex only when no other format reads them. Where readings
// that fit differ, or none fits, throws DumpError saying so; atEnd says the
// lines are the whole text. Returns nothing for a text without a line.
const DumpFormat* detectDumpFormat(std::span<const HeldLine> lines, bool atEnd, const ReadOptions& options);

} // namespace hexquill::dump
