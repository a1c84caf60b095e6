#include "byte_writers.h"

#include <array>

#include "bin_writer.h"
#include "hex_writer.h"
#include "language_writers.h"

namespace hexquill {

namespace {

struct WriterEntry {
    ByteWriterInfo info;
    std::unique_ptr<ByteReceiver> (*make)(const WriterOptions&, ByteSink&);
    std::optional<std::string> (*check)(const WriterOptions&);
};

constexpr std::array kWriters = {
    WriterEntry{{"c", "C"}, makeCWriter, checkCOptions},
    WriterEntry{{"cpp-array", "C++ std::array"}, makeCppArrayWriter, checkCppArrayOptions},
    WriterEntry{{"csharp", "C#"}, makeCSharpWriter, checkCSharpOptions},
    WriterEntry{{"java", "Java"}, makeJavaWriter, checkJavaOptions},
    WriterEntry{{"kotlin", "Kotlin"}, makeKotlinWriter, checkKotlinOptions},
    WriterEntry{{"rust", "Rust"}, makeRustWriter, checkRustOptions},
    WriterEntry{{"go", "Go"}, makeGoWriter, checkGoOptions},
    WriterEntry{{"python", "Python"}, makePythonWriter, checkPythonOptions},
    WriterEntry{{"js", "JavaScript"}, makeJavaScriptWriter, checkJavaScriptOptions},
    WriterEntry{{"ts", "TypeScript"}, makeTypeScriptWriter, checkTypeScriptOptions},
    WriterEntry{{"pascal", "Pascal"}, makePascalWriter, checkPascalOptions},
    WriterEntry{{"vbnet", "VB.NET"}, makeVbNetWriter, checkVbNetOptions},
    WriterEntry{{"nasm", "NASM"}, makeNasmWriter, checkNasmOptions},
    WriterEntry{{"masm", "MASM"}, makeMasmWriter, checkMasmOptions},
    WriterEntry{{"gas", "GAS"}, makeGasWriter, checkGasOptions},
    WriterEntry{{"lua", "Lua"}, makeLuaWriter, checkLuaOptions},
    WriterEntry{{"cstring", "C string"}, makeCStringWriter, checkCStringOptions},
    WriterEntry{{"bin", "Binary"}, makeBinWriter, [](const WriterOptions&) { return std::optional<std::string>(); }},
    WriterEntry{{"hex", "Hex"}, makeHexWriter, checkHexWriterOptions},
    WriterEntry{{"base64", "Base64"}, makeBase64Writer, checkBase64Options},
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

std::optional<std::string> checkWriterOptions(std::string_view name, const WriterOptions& options)
{
    const WriterEntry* entry = find(name);
    if (!entry)
        return "unknown output '" + std::string(name) + "'";
    return entry->check(options);
}

} // namespace hexquill
