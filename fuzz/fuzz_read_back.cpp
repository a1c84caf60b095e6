// Everything we write reads back: the input's first bytes pick a byte writer
// and its options, the rest are written as text by that writer and read back
// with the format told from the text; the reading must give the same bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "conversion/writers/byte_writers.h"
#include "fuzz/invariant.h"
#include "fuzz/writer_options.h"

using namespace hexquill;

namespace {

constexpr std::size_t kOptionBytes = 3;

// Writers whose text is not read back yet, each with why.
constexpr std::array<std::string_view, 1> kNotReadBack = {
    "bin", // the bytes themselves, no text
};

std::string written(std::string_view name, const WriterOptions& options, std::span<const std::uint8_t> bytes)
{
    StringSink sink;
    const std::unique_ptr<ByteReceiver> writer = makeByteWriter(name, options, sink);
    require(writer != nullptr, "every listed writer can be made");
    writer->take(bytes);
    writer->finish();
    return sink.text;
}

std::vector<std::uint8_t> read(std::string_view text, const std::string& from)
{
    ReadOptions options;
    options.from = from;
    ByteCollector out;
    readDump(text, options, out);
    return out.bytes;
}

// Base64 made of hex digits alone is hex to auto, which takes Base64 only
// where the text is not hex.
bool hexDigitsAlone(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kOptionBytes)
        return 0;
    const std::span<const ByteWriterInfo> writers = byteWriters();
    const std::string_view name = writers[data[0] % writers.size()].name;
    if (std::find(kNotReadBack.begin(), kNotReadBack.end(), name) != kNotReadBack.end())
        return 0;
    const std::span<const std::uint8_t> bytes(data + kOptionBytes, size - kOptionBytes);

    WriterOptions options = writerOptionsOf(name, data[1], data[2]);
    if (data[2] & 8)
        options.name = "t_9";

    std::string text;
    try {
        text = written(name, options, bytes);
    } catch (const EmptyTableError&) {
        return 0;
    }
    if (name == "base64" && hexDigitsAlone(text))
        return 0;
    std::vector<std::uint8_t> back;
    try {
        back = read(text, "auto");
    } catch (const DumpError& error) {
        // Hex of up to four bytes that start with zeros is also a dump
        // tool's offset alone (hexdump -s 3 of a shorter file), and Base64
        // whose first lines are hex digits alone reads as hex up to a line
        // that is not, as a damaged hex dump would: auto names both, and
        // named, it reads back.
        const std::vector<std::string>& formats = error.formats();
        const bool offsetAlone = name == "hex" && text.size() <= 9;
        const bool commentedHex = name == "base64" && std::find(formats.begin(), formats.end(), "hex") != formats.end();
        require(error.remedy() == DumpRemedy::NameTheFormat && (offsetAlone || commentedHex),
                "what we write reads back through auto");
        back = read(text, std::string(name));
    }
    require(std::equal(back.begin(), back.end(), bytes.begin(), bytes.end()), "what we write reads back to its bytes");
    return 0;
}
