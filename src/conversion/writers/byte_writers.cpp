#include "byte_writers.h"

#include <array>

#include "bin_writer.h"
#include "hex_writer.h"

namespace hexquill {

namespace {

struct WriterEntry {
    ByteWriterInfo info;
    std::unique_ptr<ByteReceiver> (*make)(const WriterOptions& options, ByteSink& out);
    std::optional<std::string> (*check)(const WriterOptions& options);
};

const std::array<WriterEntry, 2> kWriters = {{
    {{"hex", "Hex"}, makeHexWriter, checkHexWriterOptions},
    {{"bin", "Binary"}, makeBinWriter, [](const WriterOptions&) { return std::optional<std::string>(); }},
}};

const std::array<ByteWriterInfo, kWriters.size()> kInfos = [] {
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
    return entry ? entry->check(options) : std::nullopt;
}

} // namespace hexquill
