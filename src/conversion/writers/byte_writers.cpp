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
    WriterEntry{{"c", "C"}, makeCWriter, checkCOptions, kList | TakesNoLength},
    WriterEntry{{"cpp-array", "C++ std::array"}, makeCppArrayWriter, checkCppArrayOptions, kList},
    WriterEntry{{"csharp", "C#"}, makeCSharpWriter, checkCSharpOptions, kList},
    WriterEntry{{"java", "Java"}, makeJavaWriter, checkJavaOptions, kList},
    WriterEntry{{"kotlin", "Kotlin"}, makeKotlinWriter, checkKotlinOptions, kList},
    WriterEntry{{"rust", "Rust"}, makeRustWriter, checkRustOptions, kList},
    WriterEntry{{"go", "Go"}, makeGoWriter, checkGoOptions, kList},
    WriterEntry{{"python", "Python"}, makePythonWriter, checkPythonOptions, kList},
    WriterEntry{{"js", "JavaScript"}, makeJavaScriptWriter, checkJavaScriptOptions, kList},
    WriterEntry{{"ts", "TypeScript"}, makeTypeScriptWriter, checkTypeScriptOptions, kList},
    WriterEntry{{"pascal", "Pascal"}, makePascalWriter, checkPascalOptions, kList},
    WriterEntry{{"vbnet", "VB.NET"}, makeVbNetWriter, checkVbNetOptions, kList},
    WriterEntry{{"nasm", "NASM"}, makeNasmWriter, checkNasmOptions, kList | TakesNoLength},
    WriterEntry{{"masm", "MASM"}, makeMasmWriter, checkMasmOptions, kList | TakesNoLength},
    WriterEntry{{"gas", "GAS"}, makeGasWriter, checkGasOptions, kList | TakesNoLength},
    WriterEntry{{"lua", "Lua"}, makeLuaWriter, checkLuaOptions, kList},
    WriterEntry{{"cstring", "C string"}, makeCStringWriter, checkCStringOptions,
                TakesName | TakesPerLine | TakesCase | TakesNoLength | TakesEscapeAll},
    WriterEntry{{"bin", "Binary"}, makeBinWriter, [](const WriterOptions&) { return std::optional<std::string>(); },
                0},
    WriterEntry{{"hex", "Hex"}, makeHexWriter, checkHexWriterOptions, TakesPerLine | TakesCase},
    WriterEntry{{"base64", "Base64"}, makeBase64Writer, checkBase64Options, TakesPerLine},
};

template <TableKind kind>
std::unique_ptr<ByteReceiver> makeTable(const WriterOptions&, ByteSink& out)
{
    return makeTrivoTableWriter(kind, out);
}

std::optional<std::string> noRefusal(const WriterOptions&) { return std::nullopt; }

// In TableKind's order.
constexpr std::array kTables = {
    WriterEntry{{"asm", "ASM table"}, makeTable<TableKind::Asm>, noRefusal, 0},
    WriterEntry{{"cpp", "C++ table"}, makeTable<TableKind::Cpp>, noRefusal, 0},
    WriterEntry{{"delphi", "Delphi table"}, makeTable<TableKind::Delphi>, noRefusal, 0},
    WriterEntry{{"vb", "VB table"}, makeTable<TableKind::Vb>, noRefusal, 0},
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
