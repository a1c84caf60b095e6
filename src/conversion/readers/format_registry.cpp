#include <array>

#include "format_reader.h"

namespace hexquill::dump {

namespace {

// Formats whose lines carry addresses come first: where an address column
// agrees with the bytes, it is the better witness of what the text is.
const std::array<DumpFormat, 11> kFormats = {{
    {"trivo", makeTrivoReader},
    {"windbg", makeWindbgReader},
    {"hexdump", makeHexdumpReader},
    {"xxd", makeXxdReader},
    {"od", makeOdReader},
    {"pwntools", makePwntoolsReader},
    {"gdb", makeGdbReader},
    {"lldb", makeLldbReader},
    {"r2", makeR2Reader},
    {"wireshark", makeWiresharkReader},
    {"hex", makeHexReader},
}};

} // namespace

std::span<const DumpFormat> dumpFormats() { return kFormats; }

const DumpFormat* findDumpFormat(std::string_view name)
{
    for (const DumpFormat& format : kFormats)
        if (format.name == name)
            return &format;
    return nullptr;
}

} // namespace hexquill::dump
