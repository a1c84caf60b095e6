#include "conversion/streaming/stream_converter.h"

#include <type_traits>
#include <variant>

#include "conversion/kernels.h"
#include "conversion/line_splitter.h"
#include "conversion/streaming/output_block.h"
#include "conversion/streaming/stream_line_walk.h"
#include "conversion/streaming/stream_writers.h"

namespace hexquill {

InputChanged::InputChanged() : std::runtime_error("the input changed while it was read") {}

namespace {

struct NoOutput : ByteSink {
    void write(std::string_view) override {}
};

// Only the start of a line is ever read (its first 33 characters, at most 132
// bytes), so a line that continues in the next chunk keeps at most this many
// bytes.
constexpr std::size_t kHeldLineStart = 256;

// Each line walked into the writer; runs of full dump lines in one go.
template <class Writer>
struct WalkedLines {
    StreamLineWalk& walk;
    Writer& writer;
    void line(std::string_view text) { walk(text, writer); }
    std::size_t leadingLines(std::string_view text) { return walk.fullLineRun(text, writer); }
};

} // namespace

class StreamConverter::Impl {
public:
    Impl(TableKind kind, ByteSink& out, const StreamSettings& settings)
        : out_(out, settings.outputBlockBytes), writer_(makeTableStream(kind, out_, settings)),
          walk_(kernels().sse2)
    {
    }
    Impl(ByteSink& nowhere, const StreamSettings& settings)
        : out_(nowhere, settings.outputBlockBytes), writer_(std::in_place_type<CountStream>),
          walk_(kernels().sse2)
    {
    }

    void feed(std::string_view chunk)
    {
        std::visit(
            [&](auto& writer) {
                WalkedLines<std::remove_reference_t<decltype(writer)>> lines{walk_, writer};
                lines_.feed(chunk, lines);
            },
            writer_);
    }

    void finish()
    {
        std::visit(
            [&](auto& writer) {
                WalkedLines<std::remove_reference_t<decltype(writer)>> lines{walk_, writer};
                lines_.finish(lines);
            },
            writer_);
        if (auto* cpp = std::get_if<CppStream>(&writer_))
            cpp->finish();
        out_.flush();
    }

    void expectByteCount(std::int64_t count)
    {
        if (auto* cpp = std::get_if<CppStream>(&writer_))
            cpp->expectByteCount(count);
    }

    void expectInputSize(std::size_t bytes)
    {
        // A full dump line of 44 bytes holds 8 table bytes.
        constexpr std::size_t kFullLineBytes = 44;
        if (auto* cpp = std::get_if<CppStream>(&writer_))
            cpp->expectPairs(bytes / kFullLineBytes * kFullLinePairs);
    }

    std::int64_t counted() const { return std::get<CountStream>(writer_).count; }

private:
    OutputBlock out_;
    TableStream writer_;
    LineSplitter lines_{kHeldLineStart};
    StreamLineWalk walk_;
};

StreamConverter::StreamConverter(TableKind kind, ByteSink& out, const StreamSettings& settings)
    : impl_(std::make_unique<Impl>(kind, out, settings))
{
}
StreamConverter::~StreamConverter() = default;
void StreamConverter::feed(std::string_view chunk) { impl_->feed(chunk); }
void StreamConverter::finish() { impl_->finish(); }
void StreamConverter::expectInputSize(std::size_t bytes) { impl_->expectInputSize(bytes); }
void StreamConverter::expectByteCount(std::int64_t count) { impl_->expectByteCount(count); }

TableByteCounter::TableByteCounter(const StreamSettings& settings)
    : nowhere_(std::make_unique<NoOutput>()), impl_(std::make_unique<StreamConverter::Impl>(*nowhere_, settings))
{
}
TableByteCounter::~TableByteCounter() = default;
void TableByteCounter::feed(std::string_view chunk) { impl_->feed(chunk); }
std::int64_t TableByteCounter::finish()
{
    impl_->finish();
    return impl_->counted();
}

std::string convertText(TableKind kind, std::string_view text)
{
    StringSink sink;
    StreamConverter converter(kind, sink);
    converter.feed(text);
    converter.finish();
    return std::move(sink.text);
}

} // namespace hexquill
