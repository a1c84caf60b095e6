#include "conversion/writers/byte_writers.h"

#include <array>

#include "conversion/writers/bin_writer.h"
#include "conversion/writers/hex_writer.h"
#include "conversion/writers/language_writers.h"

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

constexpr auto kInfos = [] {
    std::array<ByteWriterInfo, kWriters.size()> infos{};
    for (std::size_t i = 0; i < kWriters.size(); ++i)
        infos[i] = kWriters[i].info;
    return infos;
}();

const WriterEntry* find(std::string_view name)
{
    for (const WriterEntry& entry : kWriters)
        if (entry.info.name == name)
            return &entry;
    return nullptr;
}

} // namespace

std::span<const ByteWriterInfo> byteWriters() { return kInfos; }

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
