#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

// Formats whose records carry checksums come first, then those whose lines
// carry addresses: where an address column agrees with the bytes, it is the
// better witness of what the text is. The last resorts come last.
const DumpFormat kFormats[] = {
    {.name = "ihex", .make = makeIntelHexReader, .checksummed = true, .note = "Intel HEX"},
    {.name = "srec", .make = makeSrecReader, .checksummed = true, .note = "Motorola S-records"},
    {.name = "trivo", .make = makeTrivoReader},
    {.name = "windbg", .make = makeWindbgReader, .note = "db dw dd dc dq"},
    {.name = "hexdump", .make = makeHexdumpReader, .note = "-C, hd"},
    {.name = "xxd", .make = makeXxdReader, .note = "also -g -e -c -a -u -d"},
    {.name = "od", .make = makeOdReader, .note = "-t x1"},
    {.name = "pwntools", .make = makePwntoolsReader},
    {.name = "gdb", .make = makeGdbReader, .note = "x/x, p/x"},
    {.name = "lldb", .make = makeLldbReader, .note = "memory read"},
    {.name = "r2", .make = makeR2Reader, .note = "px"},
    {.name = "wireshark", .make = makeWiresharkReader, .note = "tshark -x, Copy as Hex"},
    {.name = "words", .make = makeWordsReader, .note = "arrays of 16/32/64-bit values, dw dd dq, struct.pack"},
    {.name = "hex", .make = makeHexReader, .lastResort = true, .note = "plain hex, C lists, \\x escapes"},
    {.name = "base64", .make = makeBase64Reader, .lastResort = true},
};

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
