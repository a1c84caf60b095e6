// hexdump -C and hd: an address of eight or more hex digits, sixteen bytes
// with an extra blank after the eighth, the characters between '|' marks,
// '*' for lines that repeat the one before, and the length alone at the end.
//
// hexdump with no option, -x, -d and -o: an address of seven or more hex
// digits and eight 16-bit words in the byte order of the machine that made
// the dump, which --endian tells: four hex digits in fields of five
// characters (no option) or eight (-x), five decimal digits (-d) or six octal
// ones (-o) in fields of eight. The words of an odd length end in a byte of
// zeros that is none of the file's: the length line one short of the words
// stops the reading there, as it does od's.
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

enum class Layout { Unknown, Canonical, Hex, HexWide, Decimal, Octal };

std::string_view layoutName(Layout layout)
{
    switch (layout) {
    case Layout::Hex: return "hexdump";
    case Layout::HexWide: return "hexdump -x";
    case Layout::Decimal: return "hexdump -d";
    case Layout::Octal: return "hexdump -o";
    default: return "hexdump -C";
    }
}

bool allOctal(std::string_view word)
{
    return !word.empty() && word.find_first_not_of("01234567") == std::string_view::npos;
}

// The layout a word of 16 bits belongs to, from its digits alone.
Layout wordLayout(std::string_view word)
{
    if (word.size() == 4 && allHex(word))
        return Layout::Hex;
    if (word.size() == 5 && allDecimal(word))
        return Layout::Decimal;
    if (word.size() == 6 && allOctal(word))
        return Layout::Octal;
    return Layout::Unknown;
}

class HexdumpReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return std::string(layoutName(layout_)); }

protected:
    LineStart start(std::string_view text) const override { return addressFirst(text, "", "", 7, 16, Hex); }
    std::size_t unitBytes(std::string_view word) const override
    {
        if (word.size() == 2 && allHex(word))
            return 1;
        return wordLayout(word) == Layout::Unknown ? 0 : 2;
    }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override
    {
        if (word.size() == 2) {
            appendHexPairs(word, out);
            return;
        }
        // The words were checked against the line's layout before they come here.
        const unsigned base = word.size() == 4 ? 16 : word.size() == 5 ? 10 : 8;
        const std::uint64_t value = numberInBase(word, base).value_or(0);
        const std::uint8_t low = static_cast<std::uint8_t>(value & 0xFF), high = static_cast<std::uint8_t>(value >> 8);
        if (track_.options().endian == Endian::Big)
            out.insert(out.end(), {high, low});
        else
            out.insert(out.end(), {low, high});
    }
    AsciiStyle asciiStyle() const override { return asciiBetween("|", "|"); }
    bool repeatMarkers() const override { return true; }
    std::size_t maxUnits() const override { return 16; }
    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        const Layout layout = lineLayout(line, address, units);
        if (layout == Layout::Canonical && ascii.empty()) // without its '|' column the line is some other tool's
            throw DumpError(line, "not a hexdump -C line: no '|' column");
        if (layout != Layout::Canonical && !ascii.empty())
            throw DumpError(line, "not a " + std::string(layoutName(layout)) + " line: a '|' column after 16-bit words");
        if (layout_ == Layout::Unknown)
            layout_ = layout;
        else if (layout != layout_)
            throw DumpError(line, "a " + std::string(layoutName(layout)) + " line after " +
                                      std::string(layoutName(layout_)) + " lines");
        if (layout != Layout::Canonical && track_.options().endian == Endian::Auto)
            machineOrderUnknown(line, std::string(layoutName(layout)) + " 16-bit");
        emitLine(line, address, units, ascii);
    }

private:
    Layout lineLayout(std::uint64_t line, AddressText address, std::span<const Token> units) const
    {
        const Layout layout = units.front().text.size() == 2 ? Layout::Canonical : wordLayout(units.front().text);
        for (const Token& unit : units) {
            const Layout unitLayout = unit.text.size() == 2 ? Layout::Canonical : wordLayout(unit.text);
            if (unitLayout != layout)
                throw DumpError(line, "not a hexdump line: " + quoteText(unit.text) + " among " +
                                          std::string(layoutName(layout)) + " values");
            if (layout == Layout::Decimal && numberInBase(unit.text, 10) > 0xFFFFu)
                throw DumpError(line, "hexdump -d value over 65535: " + quoteText(unit.text));
            if (layout == Layout::Octal && numberInBase(unit.text, 8) > 0xFFFFu)
                throw DumpError(line, "hexdump -o value over 177777: " + quoteText(unit.text));
        }
        if (layout == Layout::Canonical)
            return layout;
        if (units.size() > 8)
            throw DumpError(line, "more than eight " + std::string(layoutName(layout)) + " words in one line");
        const std::size_t width = fieldWidth(line, address, units, "hexdump");
        if (layout == Layout::Hex && width == 8)
            return Layout::HexWide;
        if (width != (layout == Layout::Hex ? 5u : 8u))
            throw DumpError(line, std::string(layoutName(layout)) + " words in fields of " + std::to_string(width) +
                                      " characters");
        return layout;
    }

    Layout layout_ = Layout::Unknown;
};

} // namespace

std::unique_ptr<FormatReader> makeHexdumpReader(ByteTrack& track) { return std::make_unique<HexdumpReader>(track); }

} // namespace hexquill::dump
