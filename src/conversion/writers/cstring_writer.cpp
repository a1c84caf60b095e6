#include <algorithm>
#include <cstring>

#include "conversion/streaming/output_block.h"
#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"

namespace hexquill {

namespace {

bool isHexDigit(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Printable ASCII stands for itself, but for the quote, the backslash and
// '?' (which starts trigraphs).
bool standsForItself(std::uint8_t c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?'; }

// What one byte becomes, in a literal that so far ends with an escape or not.
struct alignas(16) Piece {
    char text[8] = {};
    std::uint8_t length = 0;
    bool escape = false; // the piece ends with an escape
};

// const char data[] =
//     "U\x8B\xEC\x83""A";
// const size_t data_len = sizeof data - 1;
// A \x escape takes every hex digit that follows it, so a literal that would
// go on with one is closed and a new one opened. With escapeAll every byte is
// an escape: "\x55\x8B\xEC\x83\x41".
class CStringWriter : public ByteReceiver {
public:
    CStringWriter(const WriterOptions& options, ByteSink& out)
        : out_(out), name_(options.name), perLine_(std::max<std::size_t>(1, options.perLine.value_or(16))),
          lengthSymbol_(options.lengthSymbol)
    {
        const char* digits = options.hexCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
        for (std::size_t afterEscape = 0; afterEscape < 2; ++afterEscape) {
            for (std::size_t value = 0; value < 256; ++value) {
                const auto c = static_cast<std::uint8_t>(value);
                Piece& piece = pieces_[afterEscape][value];
                std::string text;
                if (!options.escapeAll && standsForItself(c)) {
                    text = afterEscape && isHexDigit(c) ? "\"\"" : "";
                    text += static_cast<char>(c);
                } else {
                    text = {'\\', 'x', digits[c >> 4], digits[c & 0xF]};
                    piece.escape = true;
                }
                std::copy(text.begin(), text.end(), piece.text);
                piece.length = static_cast<std::uint8_t>(text.size());
            }
        }
    }

    void take(std::span<const std::uint8_t> bytes) override
    {
        if (bytes.empty())
            return;
        if (!started_) {
            out_.write("const char " + name_ + "[] =\n    \"");
            started_ = true;
        }
        // Pieces and line breaks go straight into the room an output block
        // gives at a time.
        constexpr std::string_view kBreak = "\"\n    \"";
        constexpr std::size_t kRoom = OutputBlock::kSlack;
        std::size_t at = 0;
        while (at < bytes.size()) {
            char* to = out_.room(kRoom);
            const char* const end = to + kRoom;
            bool afterEscape = afterEscape_;
            for (;;) {
                if (column_ == perLine_) {
                    if (static_cast<std::size_t>(end - to) < kBreak.size() + sizeof(Piece::text))
                        break;
                    std::memcpy(to, kBreak.data(), kBreak.size());
                    to += kBreak.size();
                    column_ = 0;
                    afterEscape = false;
                }
                const auto fits = static_cast<std::size_t>(end - to) / sizeof(Piece::text);
                const std::size_t run = std::min({bytes.size() - at, perLine_ - column_, fits});
                for (const std::uint8_t c : bytes.subspan(at, run)) {
                    const Piece& piece = pieces_[afterEscape][c];
                    std::memcpy(to, piece.text, sizeof piece.text);
                    to += piece.length;
                    // Whether c is an escape does not hang on the byte before
                    // it, so the next look-up need not wait for this one.
                    afterEscape = pieces_[0][c].escape;
                }
                column_ += run;
                at += run;
                if (at == bytes.size() || run == 0)
                    break;
            }
            afterEscape_ = afterEscape;
            out_.advanceTo(to);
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
    Piece pieces_[2][256];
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
    return checkListOptions(options, kCNameRules);
}

} // namespace hexquill
