#include <array>

#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

// Formats whose records carry checksums come first, then those whose lines
// carry addresses: where an address column agrees with the bytes, it is the
// better witness of what the text is. The last resorts come last.
const std::array<DumpFormat, 14> kFormats = {{
    {"ihex", makeIntelHexReader, false, true},
    {"srec", makeSrecReader, false, true},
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
    {"hex", makeHexReader, true},
    {"base64", makeBase64Reader, true},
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
