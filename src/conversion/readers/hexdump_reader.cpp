// hexdump -C and hd: an address of eight or more hex digits, sixteen bytes
// with an extra blank after the eighth, the characters between '|' marks,
// '*' for lines that repeat the one before, and the length alone at the end.
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

class HexdumpReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return "hexdump -C"; }

protected:
    LineStart start(std::string_view text) const override { return addressFirst(text, "", "", 8, 16, Hex); }
    std::size_t unitBytes(std::string_view word) const override { return word.size() == 2 && allHex(word) ? 1 : 0; }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override { appendHexPairs(word, out); }
    AsciiStyle asciiStyle() const override { return asciiBetween("|", "|"); }
    bool repeatMarkers() const override { return true; }
    std::size_t maxUnits() const override { return 16; }
    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        // Without its '|' column the line is some other tool's.
        if (ascii.empty())
            throw DumpError(line, "not a hexdump -C line: no '|' column");
        emitLine(line, address, units, ascii);
    }
};

} // namespace

std::unique_ptr<FormatReader> makeHexdumpReader(ByteTrack& track) { return std::make_unique<HexdumpReader>(track); }

} // namespace hexquill::dump
