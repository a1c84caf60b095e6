/*
 * Holds every dump format the program knows as one constant table, each entry pairing its --from
 * name with the function that makes its reader, its help note and the flags the detector weighs.
 * The order of the entries is itself data: dumpFormats hands the table out whole and in order, so
 * the detector's preference among agreeing readings follows it. findDumpFormat looks a name up in
 * the same table. The checksummed formats lead, the lastResort formats run from hex to base32, and
 * the namedOnly formats close the table.
 */
#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

// Formats whose records carry checksums come first, then those whose lines
// carry addresses: where an address column agrees with the bytes, it is the
// better witness of what the text is. The last resorts come last; the string
// literals of the languages after plain hex, which reads some of them too.
const DumpFormat kFormats[] = {
    {.name = "ihex", .make = makeIntelHexReader, .checksummed = true, .note = "Intel HEX"},
    {.name = "srec", .make = makeSrecReader, .checksummed = true, .note = "Motorola S-records"},
    {.name = "tekhex", .make = makeTekhexReader, .checksummed = true, .note = "Tektronix extended hex"},
    {.name = "tektronix", .make = makeTektronixReader, .checksummed = true, .note = "Tektronix hex"},
    {.name = "titxt", .make = makeTiTxtReader, .note = "TI-TXT, MSP430"},
    {.name = "verilog", .make = makeVerilogReader, .note = "$readmemh, objcopy -O verilog, srec_cat -VMem"},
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
    {.name = "coe", .make = makeCoeReader, .note = "Xilinx COE"},
    {.name = "x64dbg", .make = makeX64dbgReader, .note = "dump copy"},
    {.name = "format-hex", .make = makeFormatHexReader, .note = "PowerShell"},
    {.name = "ida", .make = makeIdaReader, .note = "hex view copy"},
    {.name = "objdump", .make = makeObjdumpReader, .note = "-s"},
    {.name = "tcpdump", .make = makeTcpdumpReader, .note = "-x -xx -X -XX"},
    {.name = "hexyl", .make = makeHexylReader},
    {.name = "uuencode", .make = makeUuencodeReader, .note = "begin ... end, begin-base64"},
    {.name = "git-base85", .make = makeGitPatchReader, .note = "git diff --binary"},
    {.name = "ascii85", .make = makeAscii85Reader, .note = "<~ ~>"},
    {.name = "words", .make = makeWordsReader, .note = "arrays of 16/32/64-bit values, dw dd dq, struct.pack"},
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
    {.name = "python", .make = makePythonReader, .lastResort = true, .note = "b'...', buf += b\"...\""},
    {.name = "cstring", .make = makeCStringReader, .lastResort = true, .note = "C string literals"},
    {.name = "perl", .make = makePerlReader, .lastResort = true, .note = "\"\\x41\" . \"\\x42\""},
    {.name = "ruby", .make = makeRubyReader, .lastResort = true, .note = "\"\\x41\" + \"\\x42\""},
    {.name = "bash", .make = makeBashReader, .lastResort = true, .note = "$'\\x41'"},
    {.name = "printf", .make = makePrintfReader, .lastResort = true, .note = "printf '\\101', \\101\\102"},
    {.name = "percent-u", .make = makePercentUReader, .lastResort = true, .note = "%u4883, with --endian"},
    {.name = "dotnet", .make = makeDotnetReader, .lastResort = true, .note = "BitConverter.ToString"},
    {.name = "base64", .make = makeBase64Reader, .lastResort = true},
    {.name = "base32", .make = makeBase32Reader, .lastResort = true},
    {.name = "z85", .make = makeZ85Reader, .namedOnly = true, .note = "basenc --z85"},
    {.name = "base85", .make = makeBase85Reader, .namedOnly = true, .note = "python3 base64.b85encode"},
    {.name = "base32hex", .make = makeBase32HexReader, .namedOnly = true, .note = "basenc --base32hex"},
};

} // namespace

// The span covers the whole static array, so it and any pointer taken from it stay valid for the
// life of the program. Callers get the entries in table order, which the detector relies on.
std::span<const DumpFormat> dumpFormats() { return kFormats; }

// Finds the entry for a --from name by exact, case-sensitive comparison with each entry's name.
const DumpFormat* findDumpFormat(std::string_view name)
{
    // A linear scan from the first entry returns the first entry that matches. The names in the
    // table are distinct, so at most one entry can match.
    for (const DumpFormat& format : kFormats)
        if (format.name == name)
            return &format;
    // An unknown name or an empty one reaches this point, so every caller must check the result
    // for null before using it.
    return nullptr;
}

} // namespace hexquill::dump
