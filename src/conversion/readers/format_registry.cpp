#include <array>

#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

// Formats whose records carry checksums come first, then those whose lines
// carry addresses: where an address column agrees with the bytes, it is the
// better witness of what the text is. The last resorts come last.
const std::array<DumpFormat, 14> kFormats = {{
    {"ihex", makeIntelHexReader, false, true, "Intel HEX"},
    {"srec", makeSrecReader, false, true, "Motorola S-records"},
    {"trivo", makeTrivoReader},
    {"windbg", makeWindbgReader, false, false, "db dw dd dc dq"},
    {"hexdump", makeHexdumpReader, false, false, "-C, hd"},
    {"xxd", makeXxdReader, false, false, "also -g -e -c -a -u -d"},
    {"od", makeOdReader, false, false, "-t x1"},
    {"pwntools", makePwntoolsReader},
    {"gdb", makeGdbReader, false, false, "x/x, p/x"},
    {"lldb", makeLldbReader, false, false, "memory read"},
    {"r2", makeR2Reader, false, false, "px"},
    {"wireshark", makeWiresharkReader, false, false, "tshark -x, Copy as Hex"},
    {"hex", makeHexReader, true, false, "plain hex, C lists, \\x escapes"},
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
