// pwntools' hexdump(): an address, sixteen bytes in groups of four, the
// characters between '│' marks with '·' for those that do not print, '*'
// lines and the length alone at the end.
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kBar = "\xE2\x94\x82"; // '│'

class PwntoolsReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return "pwntools hexdump"; }

protected:
    LineStart start(std::string_view text) const override { return addressFirst(text, "", "", 8, 16, Hex); }
    std::size_t unitBytes(std::string_view word) const override { return word.size() == 2 && allHex(word) ? 1 : 0; }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override { appendHexPairs(word, out); }
    AsciiStyle asciiStyle() const override { return asciiBetween(kBar, kBar, kBar); }
    bool repeatMarkers() const override { return true; }
    std::size_t maxUnits() const override { return 16; }
    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        if (ascii.empty())
            throw DumpError(line, "not a pwntools hexdump line: no '\xE2\x94\x82' column");
        emitLine(line, address, units, ascii);
    }
};

} // namespace

std::unique_ptr<FormatReader> makePwntoolsReader(ByteTrack& track) { return std::make_unique<PwntoolsReader>(track); }

} // namespace hexquill::dump
