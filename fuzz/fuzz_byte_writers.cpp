// Any bytes through each byte writer, with options taken from the input's
// first bytes: the writer gives the same text for the bytes whole and in
// pieces, refuses only what its language cannot hold, and ends its text with
// a line end.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "conversion/writers/byte_writers.h"
#include "fuzz/invariant.h"
#include "fuzz/writer_options.h"

using namespace hexquill;

namespace {

constexpr std::size_t kOptionBytes = 4;

// The text, or nothing when the writer refuses an empty table.
std::optional<std::string> write(std::string_view name, const WriterOptions& options,
                                 std::span<const std::uint8_t> bytes, std::size_t piece)
{
    StringSink sink;
    const std::unique_ptr<ByteReceiver> writer = makeByteWriter(name, options, sink);
    require(writer != nullptr, "every listed writer can be made");
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        writer->take(bytes.subspan(at, std::min(piece, bytes.size() - at)));
    try {
        writer->finish();
    } catch (const EmptyTableError&) {
        require(bytes.empty(), "only an empty input is refused");
        require(sink.text.empty(), "a refused table writes nothing");
        return std::nullopt;
    }
    return sink.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kOptionBytes)
        return 0;
    const std::span<const std::uint8_t> bytes(data + kOptionBytes, size - kOptionBytes);
    const std::span<const ByteWriterInfo> writers = byteWriters();
    const std::string_view name = writers[data[0] % writers.size()].name;

    const WriterOptions options = writerOptionsOf(name, data[1], data[2]);
    require(!checkWriterOptions(name, options), "the default bytes per line suit every writer");

    const std::optional<std::string> whole = write(name, options, bytes, std::max<std::size_t>(bytes.size(), 1));
    const std::optional<std::string> pieces = write(name, options, bytes, 1 + data[3] % 64);
    require(whole == pieces, "the same text for the bytes whole and in pieces");
    if (name == "bin") {
        // The bytes themselves, no text.
        require(whole && std::equal(whole->begin(), whole->end(), bytes.begin(), bytes.end(),
                                    [](char c, std::uint8_t byte) { return static_cast<std::uint8_t>(c) == byte; }),
                "bin writes the bytes");
        return 0;
    }
    if (whole && !whole->empty())
        require(whole->back() == '\n', "the text ends with a line end");
    require(!whole || !whole->empty() || (bytes.empty() && (name == "base64" || name == "hex")),
            "only Base64 and hex of nothing are no text");
    return 0;
}
