// tcpdump -x, -xx, -X and -XX: a line for each packet that starts with its
// time, then rows of "\t0x0000:  4500 0054 ..." (an offset into the packet,
// the bytes in groups of two as they lie in the packet, a last group of one
// for an odd length) with the characters after them for -X and -XX. Each
// packet's offsets start at 0x0000; the packets' bytes follow each other.
//
// The packet lines hold no bytes and are passed over, as are the lines that
// -v continues them with and the "reading from file" message. -x and -X show
// a packet without its link-layer header, -xx and -XX with it.
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

// tcpdump's packet times: 12:00:00.000000 (also -ttt and -ttttt),
// 1734220800.000000 (-tt) and 2026-12-15 12:00:00.000000 (-tttt), each
// followed by a blank and what the packet is.
bool startsWithPacketTime(std::string_view text)
{
    std::size_t at = 0;
    const auto digits = [&text, &at] {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - from;
    };
    const auto mark = [&text, &at](char c) {
        if (at >= text.size() || text[at] != c)
            return false;
        ++at;
        return true;
    };
    std::size_t lead = digits();
    if (lead == 4 && mark('-')) {
        if (digits() != 2 || !mark('-') || digits() != 2 || !mark(' '))
            return false;
        lead = digits();
    }
    if (lead == 0)
        return false;
    if (mark(':') && (digits() != 2 || !mark(':') || digits() != 2))
        return false;
    return mark('.') && digits() != 0 && at < text.size() && isBlank(text[at]);
}

class TcpdumpReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return characters_ ? "tcpdump -X" : "tcpdump -x"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        const std::string_view words = trim(text);
        if (startsWithPacketTime(words)) {
            track_.passOver(number, "tcpdump packet lines");
            packetLine_ = number;
            packetLines_ = true;
            return;
        }
        // -v goes on with what the packet is on indented lines.
        if (packetLine_ != 0 && !words.empty() && isBlank(text.front()) && !words.starts_with("0x")) {
            track_.passOver(number, "tcpdump packet lines");
            return;
        }
        ColumnReader::line(text, number);
    }

protected:
    LineStart start(std::string_view text) const override
    {
        LineStart begin = addressFirst(text, "0x", ":", 4, 8, Hex);
        // tcpdump prints no offset alone.
        if (begin.kind == LineKind::LengthLine)
            begin.kind = LineKind::Foreign;
        return begin;
    }
    std::size_t unitBytes(std::string_view word) const override
    {
        return (word.size() == 4 || word.size() == 2) && allHex(word) ? word.size() / 2 : 0;
    }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override { appendHexPairs(word, out); }
    AsciiStyle asciiStyle() const override
    {
        AsciiStyle style = asciiAfterBytes();
        style.blankAsDot = true;
        return style;
    }
    std::size_t maxUnits() const override { return 8; }
    // The message on reading a capture, and the line for a packet of
    // which no byte was captured.
    std::string_view knownLine(std::string_view text) const override
    {
        return text.starts_with("reading from file ") || text.starts_with("[Invalid header: caplen==0")
                   ? "tcpdump messages"
                   : std::string_view{};
    }
    // A packet's first line goes the long way: it starts a packet.
    bool plainLine(std::string_view address) const override
    {
        return packetLine_ == 0 && address.find_first_not_of('0') != std::string_view::npos;
    }

    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        characters_ = characters_ || !ascii.empty();
        for (const Token& unit : units.first(units.size() - 1))
            if (unit.text.size() != 4)
                throw DumpError(line, "not a tcpdump line: a group of one byte " + quoteText(unit.text) +
                                          " before the line's last");
        const bool packetStart = address.digits.find_first_not_of('0') == std::string_view::npos;
        if (packetLine_ != 0 && !packetStart)
            throw DumpError(line, "the packet on line " + std::to_string(packetLine_) + " starts at offset 0x" +
                                      std::string(address.digits) + ": its lines before are missing");
        if (packetStart && packetLine_ == 0 && packetLines_)
            throw DumpError(line, "a packet's bytes start again at offset 0 with no packet line before them: "
                                  "tcpdump shows the bytes twice where it cannot decode the link layer, "
                                  "and only a packet line tells a new packet");
        packetLine_ = 0;
        if (packetStart && track_.nextAddress())
            track_.newSegment();
        emitLine(line, address, units, ascii);
    }

private:
    std::uint64_t packetLine_ = 0; // the packet line whose bytes have not started yet
    bool packetLines_ = false;
    bool characters_ = false;
};

} // namespace

std::unique_ptr<FormatReader> makeTcpdumpReader(ByteTrack& track) { return std::make_unique<TcpdumpReader>(track); }

} // namespace hexquill::dump
