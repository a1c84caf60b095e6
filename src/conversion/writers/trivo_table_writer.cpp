#include "conversion/writers/trivo_table_writer.h"

#include <limits>
#include <string>

#include "conversion/dump_line.h"
#include "conversion/streaming/output_block.h"
#include "conversion/streaming/stream_writers.h"

namespace hexquill {

namespace {

// Hands the bytes to the tables' stream writers as the pairs of dump lines of
// eight bytes, whatever pieces they come in.
class TrivoTableWriter : public ByteReceiver {
public:
    TrivoTableWriter(TableKind kind, ByteSink& out, std::uint64_t bytesAtMost)
        : out_(out, StreamSettings{}.outputBlockBytes), stream_(makeTableStream(kind, out_, {})),
          bytesAtMost_(bytesAtMost)
    {
    }

    void take(std::span<const std::uint8_t> bytes) override
    {
        if (bytes.size() > bytesAtMost_ - taken_)
            throw TableLimitError("the C++ table holds its bytes until it has their count, and takes at most " +
                                  std::to_string(bytesAtMost_) + " of them; --to c or --to cpp-array writes any size");
        taken_ += bytes.size();
        std::visit([&](auto& stream) { write(bytes, stream); }, stream_);
    }

    void finish() override
    {
        std::visit(
            [&](auto& stream) {
                if (onLine_ != 0) {
                    stream.lineStart();
                    for (std::size_t i = 0; i < onLine_; ++i)
                        stream.pair(std::string_view(pairs_ + 3 * i, 2));
                    stream.lineEnd();
                    onLine_ = 0;
                }
                if constexpr (requires { stream.finish(); })
                    stream.finish();
            },
            stream_);
        out_.flush();
    }

private:
    static constexpr const char* kDigits = "0123456789ABCDEF";

    // The pairs at every third character, as in a dump line's byte columns.
    void putPair(std::size_t at, std::uint8_t byte)
    {
        pairs_[3 * at] = kDigits[byte >> 4];
        pairs_[3 * at + 1] = kDigits[byte & 15];
    }

    template <class Stream>
    void write(std::span<const std::uint8_t> bytes, Stream& stream)
    {
        for (const std::uint8_t byte : bytes) {
            putPair(onLine_, byte);
            if (++onLine_ == kFullLinePairs) {
                stream.fullLine(pairs_);
                onLine_ = 0;
            }
        }
    }

    OutputBlock out_;
    TableStream stream_;
    std::uint64_t bytesAtMost_;
    std::uint64_t taken_ = 0;
    char pairs_[3 * kFullLinePairs] = {};
    std::size_t onLine_ = 0;
};

} // namespace

std::unique_ptr<ByteReceiver> makeTrivoTableWriter(TableKind kind, ByteSink& out, std::uint64_t cppBytesAtMost)
{
    return std::make_unique<TrivoTableWriter>(
        kind, out, kind == TableKind::Cpp ? cppBytesAtMost : std::numeric_limits<std::uint64_t>::max());
}

} // namespace hexquill
