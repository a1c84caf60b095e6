#include "conversion/writers/trivo_table_writer.h"

#include <limits>
#include <string>

namespace hexquill {

namespace {

class TrivoTableWriter : public ByteReceiver {
public:
    TrivoTableWriter(TableKind kind, ByteSink& out, std::uint64_t bytesAtMost)
        : converter_(kind, out), bytesAtMost_(bytesAtMost)
    {
        text_.reserve(kBlock + kLineLength);
    }

    void take(std::span<const std::uint8_t> bytes) override
    {
        if (bytes.size() > bytesAtMost_ - taken_)
            throw TableLimitError("the C++ table holds its bytes until it has their count, and takes at most " +
                                  std::to_string(bytesAtMost_) + " of them; --to c or --to cpp-array writes any size");
        taken_ += bytes.size();
        for (const std::uint8_t byte : bytes) {
            if (onLine_ == 0)
                startLine();
            text_.push_back(' ');
            text_.push_back(kDigits[byte >> 4]);
            text_.push_back(kDigits[byte & 15]);
            if (++onLine_ == 8)
                endLine();
        }
    }

    void finish() override
    {
        if (onLine_ != 0)
            endLine();
        converter_.feed(text_);
        text_.clear();
        converter_.finish();
    }

private:
    static constexpr const char* kDigits = "0123456789ABCDEF";
    static constexpr std::size_t kBlock = 64u << 10;
    static constexpr std::size_t kLineLength = 34;

    // "AAAAAAAA " and each byte as " XX": the pairs stand in columns 11 to 33.
    void startLine()
    {
        for (int shift = 28; shift >= 0; shift -= 4)
            text_.push_back(kDigits[(address_ >> shift) & 15]);
        text_.push_back(' ');
    }

    void endLine()
    {
        text_.push_back('\n');
        address_ += onLine_;
        onLine_ = 0;
        if (text_.size() >= kBlock) {
            converter_.feed(text_);
            text_.clear();
        }
    }

    StreamConverter converter_;
    std::uint64_t bytesAtMost_;
    std::uint64_t taken_ = 0;
    std::string text_;
    std::uint32_t address_ = 0;
    unsigned onLine_ = 0;
};

} // namespace

std::unique_ptr<ByteReceiver> makeTrivoTableWriter(TableKind kind, ByteSink& out, std::uint64_t cppBytesAtMost)
{
    return std::make_unique<TrivoTableWriter>(
        kind, out, kind == TableKind::Cpp ? cppBytesAtMost : std::numeric_limits<std::uint64_t>::max());
}

} // namespace hexquill
