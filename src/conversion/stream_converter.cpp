#include "stream_converter.h"

#include <variant>

#include "dump_line.h"
#include "pair_walk.h"
#include "table_writers.h"
#include "text_pane.h"

namespace hexquill {

std::optional<TableKind> tableKindFromName(std::string_view name)
{
    if (name == "asm") return TableKind::Asm;
    if (name == "cpp") return TableKind::Cpp;
    if (name == "delphi") return TableKind::Delphi;
    if (name == "vb") return TableKind::Vb;
    return std::nullopt;
}

namespace {

// Output lines, each followed by a line end, as the pane's text holds them,
// handed on in large blocks.
class LinesToBytes final : public LineSink {
public:
    explicit LinesToBytes(ByteSink& out) : out_(out) { buffer_.reserve(kBlockSize + 4096); }
    void addLine(std::string_view text) override
    {
        buffer_ += text;
        buffer_ += '\n';
        if (buffer_.size() >= kBlockSize)
            flush();
    }
    void write(std::string_view bytes)
    {
        flush();
        out_.write(bytes);
    }
    void flush()
    {
        if (!buffer_.empty())
            out_.write(buffer_);
        buffer_.clear();
    }

private:
    static constexpr std::size_t kBlockSize = 1u << 20;
    ByteSink& out_;
    std::string buffer_;
};

} // namespace

class StreamConverter::Impl {
public:
    Impl(TableKind kind, ByteSink& out) : lines_(out), writer_(makeWriter(kind)) {}

    void feed(std::string_view chunk)
    {
        while (!chunk.empty()) {
            const auto end = chunk.find('\n');
            if (end == std::string_view::npos) {
                hold(chunk);
                return;
            }
            if (pending_.empty()) {
                convertLine(chunk.substr(0, end));
            } else {
                hold(chunk.substr(0, end));
                convertLine(pending_);
                pending_.clear();
            }
            chunk.remove_prefix(end + 1);
        }
    }

    void finish()
    {
        if (!pending_.empty()) {
            // The last line has no line end, so a CR at its end is text.
            walk(pending_);
            pending_.clear();
        }
        if (auto* cpp = std::get_if<CppStreamWriter>(&writer_); cpp && cpp->byteCount() > 0) {
            lines_.write(cpp->head());
            lines_.write(cpp->takeBody());
        }
        lines_.flush();
    }

private:
    using Writer = std::variant<AssignmentWriter, AsmWriter, CppStreamWriter>;

    Writer makeWriter(TableKind kind)
    {
        switch (kind) {
        case TableKind::Delphi: return Writer(std::in_place_type<AssignmentWriter>, kDelphiStyle, kTableName, lines_);
        case TableKind::Vb: return Writer(std::in_place_type<AssignmentWriter>, kVbStyle, kTableName, lines_);
        case TableKind::Asm: return Writer(std::in_place_type<AsmWriter>, asmLine_, lines_);
        case TableKind::Cpp: break;
        }
        return Writer(std::in_place_type<CppStreamWriter>, kTableName);
    }

    // Keeps the start of a line that continues in the next chunk. Only the
    // first 33 characters (at most 132 bytes) of a line are ever read, so a
    // line of any length costs at most kHeldBytes of memory. A line cut here
    // is too long to be a single blank, and its CR, if any, lies far beyond
    // the byte columns.
    void hold(std::string_view part)
    {
        if (pending_.size() < kHeldBytes)
            pending_ += part.substr(0, kHeldBytes - pending_.size());
    }

    void convertLine(std::string_view line)
    {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        walk(line);
    }

    void walk(std::string_view line)
    {
        normaliseLineInto(normalised_, line);
        std::visit([&](auto& writer) { walkLine(normalised_, writer); }, writer_);
    }

    static constexpr std::string_view kTableName = "table";
    static constexpr std::size_t kHeldBytes = 256;
    LinesToBytes lines_;
    std::string asmLine_;
    Writer writer_;
    std::string pending_;
    std::string normalised_;
};

StreamConverter::StreamConverter(TableKind kind, ByteSink& out) : impl_(std::make_unique<Impl>(kind, out)) {}
StreamConverter::~StreamConverter() = default;
void StreamConverter::feed(std::string_view chunk) { impl_->feed(chunk); }
void StreamConverter::finish() { impl_->finish(); }

std::string convertText(TableKind kind, std::string_view text)
{
    struct StringSink : ByteSink {
        std::string text;
        void write(std::string_view bytes) override { text += bytes; }
    } sink;
    StreamConverter converter(kind, sink);
    converter.feed(text);
    converter.finish();
    return std::move(sink.text);
}

} // namespace hexquill
