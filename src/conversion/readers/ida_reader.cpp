// IDA's hex view, copied: the segment's name and a colon before an address
// of 8 or 16 hex digits (".text:00401000"), sixteen bytes as pairs with an
// extra blank after the eighth, "??" for bytes that have no value, and the
// characters. Each segment's lines carry its own addresses: where one does
// not follow the one before, --gaps says how they join.
#include <algorithm>

#include "conversion/readers/codepage_column_reader.h"

namespace hexquill::dump {

namespace {

bool segmentNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._$@?").find(c) != std::string_view::npos;
}

class IdaReader : public CodepageColumnReader {
public:
    using CodepageColumnReader::CodepageColumnReader;
    std::string caption() const override { return "IDA hex view"; }

protected:
    LineStart start(std::string_view text) const override
    {
        auto [word, after, begin] = firstWord(text);
        const std::size_t colon = word.rfind(':');
        if (colon == std::string_view::npos || colon == 0)
            return begin;
        const std::string_view name = word.substr(0, colon), digits = word.substr(colon + 1);
        if (!std::all_of(name.begin(), name.end(), segmentNameCharacter))
            return begin;
        begin.kind = LineKind::Foreign;
        begin.rest = trim(after);
        if ((digits.size() != 8 && digits.size() != 16) || !allHex(digits) || begin.rest.empty())
            return begin;
        begin.address = {digits, Hex};
        begin.kind = LineKind::Data;
        return begin;
    }
    std::size_t unitBytes(std::string_view word) const override
    {
        return word == "??" ? 1 : CodepageColumnReader::unitBytes(word);
    }
    void decodeUnit(std::string_view word, std::uint64_t line, std::vector<std::uint8_t>& out) override
    {
        if (word == "??")
            out.push_back(track_.unreadable(line));
        else
            appendHexPairs(word, out);
    }
    std::size_t maxUnits() const override { return 16; }

    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        if (units.size() > 8 && units[8].at != units[7].at + 4)
            throw DumpError(line, "not an IDA hex view line: no two blanks between the 8th and the 9th byte");
        const bool unreadable = std::any_of(units.begin(), units.end(), [](const Token& unit) { return unit.text == "??"; });
        // The characters of bytes without value show nothing of the fill.
        emitCodepageLine(line, address, units, unreadable ? std::string_view() : ascii);
    }
};

} // namespace

std::unique_ptr<FormatReader> makeIdaReader(ByteTrack& track) { return std::make_unique<IdaReader>(track); }

} // namespace hexquill::dump
