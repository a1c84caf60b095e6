#include <algorithm>

#include "identifiers.h"
#include "language_writers.h"
#include "list_values.h"
#include "output_block.h"

namespace hexquill {

namespace {

bool isHexDigit(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Printable ASCII stands for itself, but for the quote, the backslash and
// '?' (which starts trigraphs).
bool standsForItself(std::uint8_t c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?'; }

// const char data[] =
//     "U\x8B\xEC\x83""A";
// const size_t data_len = sizeof data - 1;
// A \x escape takes every hex digit that follows it, so a literal that would
// go on with one is closed and a new one opened.
class CStringWriter : public ByteReceiver {
public:
    CStringWriter(const WriterOptions& options, ByteSink& out)
        : out_(out), name_(options.name), perLine_(std::max<std::size_t>(1, options.perLine.value_or(16))), lengthSymbol_(options.lengthSymbol)
    {
        const char* digits = options.hexCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
        std::copy(digits, digits + 16, digits_);
    }

    void take(std::span<const std::uint8_t> bytes) override
    {
        if (bytes.empty())
            return;
        if (!started_) {
            out_.write("const char " + name_ + "[] =\n    \"");
            started_ = true;
        }
        constexpr std::size_t kMostPerByte = 6; // ""A or \xNN
        constexpr std::size_t kRun = OutputBlock::kSlack / kMostPerByte;
        std::size_t at = 0;
        while (at < bytes.size()) {
            if (column_ == perLine_) {
                out_.write("\"\n    \"");
                column_ = 0;
                afterEscape_ = false;
            }
            const std::size_t run = std::min({bytes.size() - at, perLine_ - column_, kRun});
            char* to = out_.room(run * kMostPerByte);
            for (const std::uint8_t c : bytes.subspan(at, run)) {
                if (standsForItself(c)) {
                    if (afterEscape_ && isHexDigit(c)) {
                        *to++ = '"';
                        *to++ = '"';
                    }
                    *to++ = static_cast<char>(c);
                    afterEscape_ = false;
                } else {
                    to[0] = '\\';
                    to[1] = 'x';
                    to[2] = digits_[c >> 4];
                    to[3] = digits_[c & 0xF];
                    to += 4;
                    afterEscape_ = true;
                }
            }
            out_.advanceTo(to);
            column_ += run;
            at += run;
        }
    }

    void finish() override
    {
        if (started_)
            out_.write("\";\n");
        else
            out_.write("const char " + name_ + "[] = \"\";\n");
        if (lengthSymbol_)
            out_.write("const size_t " + name_ + "_len = sizeof " + name_ + " - 1;\n");
        out_.flush();
    }

private:
    OutputBlock out_;
    std::string name_;
    std::size_t perLine_;
    bool lengthSymbol_;
    char digits_[16] = {};
    bool started_ = false;
    bool afterEscape_ = false;
    std::size_t column_ = 0;
};

} // namespace

std::unique_ptr<ByteReceiver> makeCStringWriter(const WriterOptions& options, ByteSink& out)
{
    return std::make_unique<CStringWriter>(options, out);
}

std::optional<std::string> checkCStringOptions(const WriterOptions& options)
{
    return checkListOptions(options, {"C", kCReservedWords});
}

} // namespace hexquill
