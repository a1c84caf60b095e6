// tshark -x and Wireshark's "Copy as Hex + ASCII Dump": a packet offset of
// four or more hex digits, sixteen bytes and the characters. Each packet's
// offsets start at 0000; the packets' bytes follow each other.
#include "column_reader.h"

namespace hexquill::dump {

namespace {

class WiresharkReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return "Wireshark hex dump"; }

protected:
    LineStart start(std::string_view text) const override
    {
        LineStart begin = addressFirst(text, "", "", 4, 8, Hex);
        if (begin.kind == LineKind::LengthLine)
            begin.kind = LineKind::Foreign;
        return begin;
    }
    std::size_t unitBytes(std::string_view word) const override { return word.size() == 2 && allHex(word) ? 1 : 0; }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override { appendHexPairs(word, out); }
    AsciiStyle asciiStyle() const override { return asciiAfterBytes(); }
    std::size_t maxUnits() const override { return 16; }
    bool plainLine(std::string_view address) const override { return address.find_first_not_of('0') != std::string_view::npos; }
    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        // Offset 0 starts the next packet.
        if (track_.nextAddress() && hexNumber(address.digits) == 0u)
            track_.newSegment();
        emitLine(line, address, units, ascii);
    }
};

} // namespace

std::unique_ptr<FormatReader> makeWiresharkReader(ByteTrack& track) { return std::make_unique<WiresharkReader>(track); }

} // namespace hexquill::dump
