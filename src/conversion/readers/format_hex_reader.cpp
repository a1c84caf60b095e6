// PowerShell's Format-Hex. PowerShell 7: a "Label:" line naming the object,
// a header ("Offset Bytes ... Ascii"), a ruler of the column numbers 00 to
// 0F and a row of dashes, then a 16-digit offset, one blank, sixteen bytes
// and the characters (U+FFFD for a control character). Windows PowerShell
// 5.1: "Path:" for a file, the ruler, then an 8-digit offset, three blanks,
// the bytes and the characters ('.' for a control character). Bytes beyond
// ASCII show as their Windows-1252 or Latin-1 characters. Each object's
// offsets start again: its bytes follow the last object's.
#include <algorithm>

#include "conversion/readers/codepage_column_reader.h"

namespace hexquill::dump {

namespace {

bool isObjectHeader(std::string_view text) { return text.starts_with("Label: ") || text.starts_with("Path: "); }

// The row of column numbers, the titles of the columns or their underline.
bool isColumnHeading(std::string_view text)
{
    if (text == "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F")
        return true;
    std::vector<Token> words;
    splitWords(text, words);
    if (words.size() == 3 && words[0].text == "Offset" && words[1].text == "Bytes" && words[2].text == "Ascii")
        return true;
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || isBlank(c); });
}

class FormatHexReader : public CodepageColumnReader {
public:
    using CodepageColumnReader::CodepageColumnReader;
    std::string caption() const override { return "Format-Hex"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        const std::string_view trimmed = trim(text);
        if (isObjectHeader(trimmed)) {
            track_.newSegment();
            track_.passOver(number, trimmed.starts_with('L') ? "labels" : "paths");
            return;
        }
        ColumnReader::line(text, number);
    }

protected:
    LineStart start(std::string_view text) const override
    {
        auto [word, after, begin] = firstWord(text);
        if (begin.kind == LineKind::Other)
            return begin;
        begin.rest = trim(after);
        // PowerShell 7 leaves one blank after its 16 digits, 5.1 three after its 8.
        const std::size_t blanks = std::min(after.find_first_not_of(' '), after.size());
        const bool gap = after.starts_with('\t') || (word.size() == 16 ? blanks == 1 : blanks == 3);
        if ((word.size() != 8 && word.size() != 16) || !allHex(word) || begin.rest.empty() || !gap)
            return begin;
        begin.address = {word, Hex};
        begin.kind = LineKind::Data;
        return begin;
    }
    std::size_t maxUnits() const override { return 16; }
    std::string_view knownLine(std::string_view text) const override
    {
        return isColumnHeading(text) ? "column headings" : "";
    }
    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        emitCodepageLine(line, address, units, ascii);
    }
};

} // namespace

std::unique_ptr<FormatReader> makeFormatHexReader(ByteTrack& track) { return std::make_unique<FormatHexReader>(track); }

} // namespace hexquill::dump
