#include "conversion/streaming/stream_converter.h"

#include <variant>

#include "conversion/streaming/cpp_elements.h"
#include "conversion/streaming/line_splitter.h"
#include "conversion/streaming/output_block.h"
#include "conversion/streaming/stream_line_walk.h"
#include "conversion/streaming/stream_writers.h"

namespace hexquill {

std::optional<TableKind> tableKindFromName(std::string_view name)
{
    if (name == "asm") return TableKind::Asm;
    if (name == "cpp") return TableKind::Cpp;
    if (name == "delphi") return TableKind::Delphi;
    if (name == "vb") return TableKind::Vb;
    return std::nullopt;
}

InputChanged::InputChanged() : std::runtime_error("the input changed while it was read") {}

namespace {

struct NoOutput : ByteSink {
    void write(std::string_view) override {}
};

} // namespace

class StreamConverter::Impl {
public:
    Impl(TableKind kind, ByteSink& out, const StreamSettings& settings)
        : out_(out, settings.outputBlockBytes), writer_(makeWriter(kind, settings)),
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
                lines_.feed(
                    chunk, [&](std::string_view line) { walk_(line, writer); },
                    [&](std::string_view text) { return walk_.fullLineRun(text, writer); });
            },
            writer_);
    }

    void finish()
    {
        std::visit([&](auto& writer) { lines_.finish([&](std::string_view line) { walk_(line, writer); }); },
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
    using Writer = std::variant<AssignmentStream, AsmStream, CppStream, CountStream>;

    Writer makeWriter(TableKind kind, const StreamSettings& settings)
    {
        switch (kind) {
        case TableKind::Delphi: return Writer(std::in_place_type<AssignmentStream>, kDelphiStyle, out_);
        case TableKind::Vb: return Writer(std::in_place_type<AssignmentStream>, kVbStyle, out_);
        case TableKind::Asm: return Writer(std::in_place_type<AsmStream>, out_);
        case TableKind::Cpp: break;
        }
        return Writer(std::in_place_type<CppStream>, out_, settings.pageStepBytes,
                      kernels().ssse3);
    }

    OutputBlock out_;
    Writer writer_;
    LineSplitter lines_;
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
