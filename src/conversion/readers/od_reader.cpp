// od -A x -t x1z and od -A d -t x1 (or -A o): an address in hex, decimal or
// octal, which the addresses themselves settle, bytes, the characters between
// '>' and '<' with z, '*' lines and the length alone at the end.
#include "column_reader.h"

namespace hexquill::dump {

namespace {

class OdReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return "od -t x1"; }

protected:
    LineStart start(std::string_view text) const override
    {
        return addressFirst(text, "", "", 6, 22, Hex | Decimal | Octal);
    }
    std::size_t unitBytes(std::string_view word) const override { return word.size() == 2 && allHex(word) ? 1 : 0; }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override { appendHexPairs(word, out); }
    AsciiStyle asciiStyle() const override { return asciiBetween(">", "<"); }
    bool repeatMarkers() const override { return true; }
};

} // namespace

std::unique_ptr<FormatReader> makeOdReader(ByteTrack& track) { return std::make_unique<OdReader>(track); }

} // namespace hexquill::dump
