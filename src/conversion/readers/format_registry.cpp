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
    {.name = "uuencode", .make = makeUuencodeReader, .note = "begin ... end, begin-base64"},
    {.name = "git-base85", .make = makeGitPatchReader, .note = "git diff --binary"},
    {.name = "ascii85", .make = makeAscii85Reader, .note = "<~ ~>"},
    {.name = "hex", .make = makeHexReader, .lastResort = true, .note = "plain hex, C lists, \\x escapes"},
    {.name = "base64", .make = makeBase64Reader, .lastResort = true},
    {.name = "base32", .make = makeBase32Reader, .lastResort = true},
    {.name = "z85", .make = makeZ85Reader, .namedOnly = true, .note = "basenc --z85"},
    {.name = "base85", .make = makeBase85Reader, .namedOnly = true, .note = "python3 base64.b85encode"},
    {.name = "base32hex", .make = makeBase32HexReader, .namedOnly = true, .note = "basenc --base32hex"},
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
