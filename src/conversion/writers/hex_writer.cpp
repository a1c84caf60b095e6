/*
 * Turns bytes into plain hex text. Each byte becomes two digits from a 16-character table chosen
 * by the options' case, and a newline follows every perLine bytes. The text gathers in one string
 * that goes to the sink in blocks of about 64 KiB. take may be called any number of times, because
 * the count of bytes on the current line carries over between calls; finish ends a partial line
 * and writes what is left.
 */
#include "conversion/writers/hex_writer.h"

#include <string>

#include "conversion/writers/identifiers.h"

namespace hexquill {

namespace {

constexpr std::size_t kDefaultPerLine = 32;

class HexWriter : public ByteReceiver {
public:
    HexWriter(const WriterOptions& options, ByteSink& out)
        : out_(out), perLine_(options.perLine.value_or(kDefaultPerLine)),
          digits_(options.hexCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef")
    {
        // The text is checked against kBlock only at a line's end or a call's end, so it can run
        // past kBlock by at most one line of 2 * perLine + 1 characters; reserving 3 * perLine on
        // top keeps it from growing.
        text_.reserve(kBlock + 3 * perLine_);
    }

    void take(std::span<const std::uint8_t> bytes) override
    {
        for (const std::uint8_t byte : bytes) {
            text_.push_back(digits_[byte >> 4]);
            text_.push_back(digits_[byte & 15]);
            // With perLine 2, the bytes AB 01 FF give "AB01\n" and then "FF"; finish adds the last
            // "\n".
            if (++onLine_ == perLine_) {
                text_.push_back('\n');
                onLine_ = 0;
                if (text_.size() >= kBlock)
                    flush();
            }
        }
        // This catches a partial line that pushed the text past kBlock before the call ends.
        if (text_.size() >= kBlock)
            flush();
    }

    void finish() override
    {
        // With no bytes at all, nothing is added and flush hands the sink an empty string.
        if (onLine_ != 0)
            text_.push_back('\n');
        onLine_ = 0;
        flush();
    }

private:
    static constexpr std::size_t kBlock = 64u << 10;

    void flush()
    {
        out_.write(text_);
        text_.clear();
    }

    ByteSink& out_;
    std::size_t perLine_;
    const char* digits_;
    std::size_t onLine_ = 0;
    std::string text_;
};

} // namespace

std::unique_ptr<ByteReceiver> makeHexWriter(const WriterOptions& options, ByteSink& out)
{
    return std::make_unique<HexWriter>(options, out);
}

std::optional<std::string> checkHexWriterOptions(const WriterOptions& options)
{
    if (options.perLine && (*options.perLine < 1 || *options.perLine > kMaxPerLine))
        return "bytes per line for Hex must be 1 to " + std::to_string(kMaxPerLine);
    return std::nullopt;
}

} // namespace hexquill
