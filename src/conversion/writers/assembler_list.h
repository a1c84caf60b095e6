#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "conversion/bytes/byte_receiver.h"

namespace hexquill {

// How an assembler writes a table of bytes.
struct AssemblerList {
    std::string label;          // the first line, its line end left out ("data:")
    std::string_view directive; // starts each line of values ("db ")
    std::string_view prefix;    // around a hex value ("0x", "0" ... "h")
    std::string_view suffix;
    std::string length; // the line after the values (with its line end), or nothing
};

// The label line, the bytes as lines of the directive, then the length line.
std::unique_ptr<ByteReceiver> makeAssemblerList(const AssemblerList& form, const WriterOptions& options,
                                                ByteSink& out);

} // namespace hexquill
