// radare2's and rizin's px: a header of hex digits ("- offset -   0 1  2 3
// ..."), then "0xADDRESS" with the bytes in pairs as they lie in memory, and
// the ASCII column.
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

class R2Reader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return "radare2 px"; }

protected:
    LineStart start(std::string_view text) const override
    {
        // The header line of hex digit columns holds no bytes: an empty start is returned for it,
        // and knownLine below names it.
        if (text.starts_with("- offset -"))
            return {};
        LineStart begin = addressFirst(text, "0x", "", 1, 16, Hex);
        // An address alone on a line, which would be read as the length at the end, is taken as a
        // foreign line here.
        if (begin.kind == LineKind::LengthLine)
            begin.kind = LineKind::Foreign;
        return begin;
    }
    std::size_t unitBytes(std::string_view word) const override
    {
        // A unit is two or four characters, one or two bytes: "fc48" gives 2 and "fc" gives 1. An
        // unreadable word of that size counts the same.
        return (word.size() == 4 || word.size() == 2) && (allHex(word) || isUnreadable(word)) ? word.size() / 2 : 0;
    }
    void decodeUnit(std::string_view word, std::uint64_t line, std::vector<std::uint8_t>& out) override
    {
        if (isUnreadable(word)) {
            // Each byte of an unreadable unit becomes one byte from track_.unreadable, so a
            // four-character word still gives two.
            for (std::size_t i = 0; i < word.size() / 2; ++i)
                out.push_back(track_.unreadable(line));
            return;
        }
        appendHexPairs(word, out);
    }
    AsciiStyle asciiStyle() const override { return asciiAfterBytes(); }
    std::size_t maxUnits() const override { return 32; }
    std::string_view knownLine(std::string_view text) const override
    {
        return text.starts_with("- offset -") ? "px headers" : "";
    }
};

} // namespace

std::unique_ptr<FormatReader> makeR2Reader(ByteTrack& track) { return std::make_unique<R2Reader>(track); }

} // namespace hexquill::dump
