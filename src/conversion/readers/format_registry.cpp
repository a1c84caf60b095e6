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
    {.name = "r2pc", .make = makeR2pcReader, .note = "radare2 pc*, pca"},
    {.name = "powershell", .make = makePowershellReader, .note = "[Byte[]] $buf = 0x.., msfvenom -f ps1"},
    {.name = "go", .make = makeGoReader, .note = "%#v, %v of a []byte"},
    {.name = "elixir", .make = makeElixirReader, .note = "<<252, 72>>"},
    {.name = "node", .make = makeNodeReader, .note = "<Buffer fc 48>"},
    {.name = "nsdata", .make = makeNsdataReader, .note = "NSData description"},
    {.name = "json", .make = makeJsonReader, .note = "[252, 72], decimal"},
    {.name = "java", .make = makeJavaReader, .note = "Arrays.toString, signed"},
    {.name = "rust", .make = makeRustReader, .note = "{:x?}, {:#x?}, {:#?}"},
    {.name = "hex", .make = makeHexReader, .lastResort = true, .note = "plain hex, C lists, \\x escapes"},
    {.name = "dotnet", .make = makeDotnetReader, .lastResort = true, .note = "BitConverter.ToString"},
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
