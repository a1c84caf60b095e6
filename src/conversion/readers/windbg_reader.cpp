// WinDbg's d* commands: db (bytes, '-' between the 8th and 9th, ASCII
// column), dw, dd, dc (double words with characters) and dq (quad words with
// a backtick inside); addresses of 8 or 16 digits, 64-bit ones with a
// backtick; "??" for memory that could not be read. Values wider than a byte
// are in the target's byte order.
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

bool hexOrUnreadable(std::string_view digits)
{
    return allHex(digits) || isUnreadable(digits);
}

class WindbgReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return caption_; }

protected:
    LineStart start(std::string_view text) const override
    {
        auto [word, after, begin] = firstWord(text);
        if (begin.kind == LineKind::Other)
            return begin;
        const bool plain = (word.size() == 8 || word.size() == 16) && allHex(word);
        const bool backtick = word.size() == 17 && word[8] == '`' && allHex(word.substr(0, 8)) && allHex(word.substr(9));
        begin.rest = trim(after);
        // WinDbg leaves two blanks after the address; a line of words with
        // one blank between (od -A n -t x4) has no address column.
        const bool addressGap = after.starts_with("  ") || after.starts_with('\t');
        if ((!plain && !backtick) || begin.rest.empty() || !addressGap)
            return begin;
        begin.address = {word, Hex};
        begin.kind = LineKind::Data;
        return begin;
    }

    std::size_t unitBytes(std::string_view word) const override
    {
        if (word.size() == 5 && word[2] == '-')
            return hexOrUnreadable(word.substr(0, 2)) && hexOrUnreadable(word.substr(3)) ? 2 : 0;
        if (word.size() == 17 && word[8] == '`')
            return hexOrUnreadable(word.substr(0, 8)) && hexOrUnreadable(word.substr(9)) ? 8 : 0;
        if ((word.size() == 2 || word.size() == 4 || word.size() == 8 || word.size() == 16) && hexOrUnreadable(word))
            return word.size() / 2;
        return 0;
    }

    void decodeUnit(std::string_view word, std::uint64_t line, std::vector<std::uint8_t>& out) override
    {
        if (word.size() == 5) {
            decodeUnit(word.substr(0, 2), line, out);
            decodeUnit(word.substr(3), line, out);
            return;
        }
        if (isUnreadable(word)) {
            const std::size_t count = word.size() == 17 ? 8 : word.size() / 2;
            for (std::size_t i = 0; i < count; ++i)
                out.push_back(track_.unreadable(line));
            return;
        }
        if (word.size() == 2)
            appendHexPairs(word, out);
        else
            appendValue(word, track_.options().endian, out);
    }

    AsciiStyle asciiStyle() const override { return asciiAfterBytes(); }

    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        const std::size_t width = unitWidth(units.front().text);
        for (const Token& unit : units)
            if (unitWidth(unit.text) != width)
                throw DumpError(line, "units of different sizes in one line: " + quoteText(unit.text));
        if (width == 1) {
            std::size_t count = 0;
            for (const Token& unit : units) {
                count += unitBytes(unit.text);
                if (count > 8 && unit.text.find('-') == std::string_view::npos && count - unitBytes(unit.text) == 8)
                    throw DumpError(line, "not a WinDbg db line: no '-' between the 8th and the 9th byte");
            }
        }
        if (!captionSet_) {
            caption_ = width == 1 ? "WinDbg db" : width == 2 ? "WinDbg dw" : width == 8 ? "WinDbg dq" : ascii.empty() ? "WinDbg dd" : "WinDbg dc";
            captionSet_ = true;
        }
        emitLine(line, address, units, ascii);
    }

private:
    static std::size_t unitWidth(std::string_view word)
    {
        if (word.size() == 5)
            return 1;
        if (word.size() == 17)
            return 8;
        return word.size() / 2;
    }

    std::string caption_ = "WinDbg";
    bool captionSet_ = false;
};

} // namespace

std::unique_ptr<FormatReader> makeWindbgReader(ByteTrack& track) { return std::make_unique<WindbgReader>(track); }

} // namespace hexquill::dump
