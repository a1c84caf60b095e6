#include "conversion/writers/byte_writers.h"

#include <array>

#include "conversion/writers/bin_writer.h"
#include "conversion/writers/hex_writer.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/trivo_table_writer.h"

namespace hexquill {

namespace {

struct WriterEntry {
    ByteWriterInfo info;
    std::unique_ptr<ByteReceiver> (*make)(const WriterOptions&, ByteSink&);
    std::optional<std::string> (*check)(const WriterOptions&);
    unsigned takes;
};

constexpr unsigned kList = TakesName | TakesPerLine | TakesCase | TakesDecimal;

constexpr std::array kWriters = {
    WriterEntry{{"c", "C", "const unsigned char data[] = { 0x55, ... }; and data_len"},
               makeCWriter, checkCOptions, kList | TakesNoLength},
    WriterEntry{{"cpp-array", "C++ std::array", "constexpr std::array<std::uint8_t, 3> data{ 0x55, ... };\n"
                                               "(over 64 KiB: a plain array made one by std::bit_cast)"},
               makeCppArrayWriter, checkCppArrayOptions, kList},
    WriterEntry{{"csharp", "C#", "static readonly byte[] data = { 0x55, ... };"},
               makeCSharpWriter, checkCSharpOptions, kList},
    WriterEntry{{"java", "Java", "static final byte[] data = { 0x55, (byte) 0x8B, ... };\n"
                               "(over 2048 bytes: hex strings read by java.util.HexFormat)"},
               makeJavaWriter, checkJavaOptions, kList},
    WriterEntry{{"kotlin", "Kotlin", "val data = byteArrayOf(0x55, 0x8B.toByte(), ...)\n"
                                   "(over 2048 bytes: hex in raw strings, decoded on load)"},
               makeKotlinWriter, checkKotlinOptions, kList},
    WriterEntry{{"rust", "Rust", "static data: &[u8] = &[0x55, ...];"}, makeRustWriter, checkRustOptions, kList},
    WriterEntry{{"go", "Go", "var data = []byte{ 0x55, ... }"}, makeGoWriter, checkGoOptions, kList},
    WriterEntry{{"python", "Python", "data = bytes([0x55, ...])"}, makePythonWriter, checkPythonOptions, kList},
    WriterEntry{{"js", "JavaScript", "const data = new Uint8Array([0x55, ...]);"},
               makeJavaScriptWriter, checkJavaScriptOptions, kList},
    WriterEntry{{"ts", "TypeScript", "the same text: TypeScript infers the type"},
               makeTypeScriptWriter, checkTypeScriptOptions, kList},
    WriterEntry{{"pascal", "Pascal", "const data: array of Byte = [$55, ...];"},
               makePascalWriter, checkPascalOptions, kList},
    WriterEntry{{"vbnet", "VB.NET", "Dim data As Byte() = { &H55, ... }"}, makeVbNetWriter, checkVbNetOptions, kList},
    WriterEntry{{"nasm", "NASM", "data: db 0x55, ...  and  data_len equ $ - data"},
               makeNasmWriter, checkNasmOptions, kList | TakesNoLength},
    WriterEntry{{"masm", "MASM", "data LABEL BYTE  db 055h, ...  and  data_len EQU $ - data"},
               makeMasmWriter, checkMasmOptions, kList | TakesNoLength},
    WriterEntry{{"gas", "GAS", "data: .byte 0x55, ...  and  .set data_len, . - data"},
               makeGasWriter, checkGasOptions, kList | TakesNoLength},
    WriterEntry{{"lua", "Lua", "local data = { 0x55, ... }"}, makeLuaWriter, checkLuaOptions, kList},
    WriterEntry{{"cstring", "C string", "const char data[] = \"U\\x8B\\xEC\"; and data_len"},
               makeCStringWriter, checkCStringOptions,
                TakesName | TakesPerLine | TakesCase | TakesNoLength | TakesEscapeAll},
    WriterEntry{{"bin", "Binary", "the bytes themselves"},
               makeBinWriter, [](const WriterOptions&) { return std::optional<std::string>(); },
                0},
    WriterEntry{{"hex", "Hex", "a plain hex stream, 32 bytes a line"},
               makeHexWriter, checkHexWriterOptions, TakesPerLine | TakesCase},
    WriterEntry{{"base64", "Base64", "Base64, lines of 76 characters (57 bytes)"},
               makeBase64Writer, checkBase64Options, TakesPerLine},
};

template <TableKind kind>
std::unique_ptr<ByteReceiver> makeTable(const WriterOptions&, ByteSink& out)
{
    return makeTrivoTableWriter(kind, out);
}

std::optional<std::string> noRefusal(const WriterOptions&) { return std::nullopt; }

// In TableKind's order.
constexpr std::array kTables = {
    WriterEntry{{"asm", "ASM table", "one db line per dump line:  db 055h,08Bh,0ECh"},
               makeTable<TableKind::Asm>, noRefusal, 0},
    WriterEntry{{"cpp", "C++ table",
                 "one C++ array on one line:  BYTE table[2] = {0x55,0x8B}\n(a blank first, no line end after it)"},
               makeTable<TableKind::Cpp>, noRefusal, 0},
    WriterEntry{{"delphi", "Delphi table", "one assignment per byte:    table[1] := $55;"},
               makeTable<TableKind::Delphi>, noRefusal, 0},
    WriterEntry{{"vb", "VB table", "one assignment per byte:    table(1) = &H55"}, makeTable<TableKind::Vb>, noRefusal, 0},
};

template <std::size_t size>
constexpr std::array<ByteWriterInfo, size> infosOf(const std::array<WriterEntry, size>& entries)
{
    std::array<ByteWriterInfo, size> infos{};
    for (std::size_t i = 0; i < size; ++i)
        infos[i] = entries[i].info;
    return infos;
}

constexpr auto kInfos = infosOf(kWriters);
constexpr auto kTableInfos = infosOf(kTables);

const WriterEntry* find(std::string_view name)
{
    for (const std::span<const WriterEntry> entries : {std::span<const WriterEntry>(kWriters), std::span<const WriterEntry>(kTables)})
        for (const WriterEntry& entry : entries)
            if (entry.info.name == name)
                return &entry;
    return nullptr;
}

} // namespace

std::span<const ByteWriterInfo> byteWriters() { return kInfos; }

std::span<const ByteWriterInfo> tableWriters() { return kTableInfos; }

std::optional<TableKind> tableKindFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kTableInfos.size(); ++i)
        if (kTableInfos[i].name == name)
            return static_cast<TableKind>(i);
    return std::nullopt;
}

std::unique_ptr<ByteReceiver> makeByteWriter(std::string_view name, const WriterOptions& options, ByteSink& out)
{
    const WriterEntry* entry = find(name);
    return entry ? entry->make(options, out) : nullptr;
}

bool writerTakes(std::string_view name, WriterOption option)
{
    const WriterEntry* entry = find(name);
    return entry && (entry->takes & option) != 0;
}

std::optional<std::string> checkWriterOptions(std::string_view name, const WriterOptions& options)
{
    const WriterEntry* entry = find(name);
    if (!entry)
        return "unknown output '" + std::string(name) + "'";
    return entry->check(options);
}

} // namespace hexquill
