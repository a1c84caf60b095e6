// tcpdump -x, -xx, -X and -XX: a line for each packet that starts with its
// time, then rows of "\t0x0000:  4500 0054 ..." (an offset into the packet,
// the bytes in groups of two as they lie in the packet, a last group of one
// for an odd length) with the characters after them for -X and -XX. Each
// packet's offsets start at 0x0000; the packets' bytes follow each other.
//
// The packet lines hold no bytes and are passed over, as are the lines that
// -v continues them with and the "reading from file" message. -x and -X show
// a packet without its link-layer header, -xx and -XX with it.
#include <algorithm>

#include "conversion/kernels.h"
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

// The bytes of a row as tcpdump prints it ("0x0010:  4500 0054 ...  E..T"):
// groups of two bytes, the last maybe of one, one blank apart. False where
// the row is not laid out so.
bool rowBytes(std::string_view row, std::vector<std::uint8_t>& out)
{
    const std::size_t colon = row.find(':');
    if (colon == std::string_view::npos || !row.substr(colon + 1).starts_with("  "))
        return false;
    std::size_t at = colon + 3;
    for (std::size_t groups = 0; groups < 8 && at < row.size(); ++groups) {
        std::size_t end = at;
        while (end < row.size() && hexValue(row[end]) >= 0)
            ++end;
        if (end - at != 4 && end - at != 2)
            return false;
        appendHexPairs(row.substr(at, end - at), out);
        if (end == row.size() || row.substr(end).starts_with("  "))
            return true;
        if (end - at != 4 || row[end] != ' ')
            return false;
        at = end + 1;
    }
    return true;
}

class TcpdumpReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return characters_ ? "tcpdump -X" : "tcpdump -x"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        const std::string_view words = trim(text);
        if (startsWithPacketTime(words)) {
            endPacket();
            track_.passOver(number, "tcpdump packet lines");
            packetLine_ = number;
            return;
        }
        if (words.starts_with("[Invalid header: caplen==0")) {
            endPacket();
            track_.passOver(number, "tcpdump messages");
            return;
        }
        if (packetLine_ == 0) {
            ColumnReader::line(text, number);
            return;
        }
        // -v goes on with what the packet is on indented lines.
        if (packet_.empty() && !words.empty() && isBlank(text.front()) && !words.starts_with("0x")) {
            track_.passOver(number, "tcpdump packet lines");
            return;
        }
        if (packet_.empty())
            packetFirst_ = number;
        if (words.starts_with("0x")) {
            const std::size_t zeros = words.find_first_not_of('0', 2);
            if (zeros != std::string_view::npos && zeros >= 6 && words[zeros] == ':')
                blocks_.push_back({number - packetFirst_, packet_.size()});
        }
        // Without the tab that starts each row, rows that follow each other
        // have the same layout, which leadingLines() reads at once.
        (packet_ += text.substr(words.empty() ? 0 : static_cast<std::size_t>(words.data() - text.data()))) += '\n';
        // Counted now for the detector, which may read only the first lines.
        if (words.starts_with("0x")) {
            ++dataLines_;
            ++heldRows_;
        }
    }

    // The rows of a packet wait for its end (see endPacket()); without
    // packet lines, they are read as they come.
    LinesRead leadingLines(std::string_view text, std::uint64_t number) override
    {
        return packetLine_ == 0 && !packetLines_ ? ColumnReader::leadingLines(text, number) : LinesRead{};
    }

    void finish(std::uint64_t lastLine) override
    {
        endPacket();
        ColumnReader::finish(lastLine);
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
    std::string_view knownLine(std::string_view text) const override
    {
        return text.starts_with("reading from file ") ? "tcpdump messages" : std::string_view{};
    }
    // A packet's first row goes the long way: it starts a packet.
    bool plainLine(std::string_view address) const override
    {
        return packetStart_ == 0 && address.find_first_not_of('0') != std::string_view::npos;
    }

    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        characters_ = characters_ || !ascii.empty();
        for (const Token& unit : units.first(units.size() - 1))
            if (unit.text.size() != 4)
                throw DumpError(line, "not a tcpdump line: a group of one byte " + quoteText(unit.text) +
                                          " before the line's last");
        const bool atZero = address.digits.find_first_not_of('0') == std::string_view::npos;
        if (packetStart_ != 0 && !atZero)
            throw DumpError(line, "the packet on line " + std::to_string(packetStart_) + " starts at offset 0x" +
                                      std::string(address.digits) + ": its lines before are missing");
        if (atZero && packetStart_ == 0 && packetLines_)
            throw DumpError(line, "a packet's bytes start again at offset 0 with no packet line before them");
        packetStart_ = 0;
        if (atZero && track_.nextAddress())
            track_.newSegment();
        emitLine(line, address, units, ascii);
    }

private:
    // Where tcpdump cannot decode a packet to its end, it may show the rest
    // as rows of its own before the rows of -x or -X, which show the whole
    // packet and come last. Each block of rows starts at offset 0: the last
    // one is read, and the ones before it are passed over where their bytes
    // are among its own (else a packet line may have been lost).
    void endPacket()
    {
        if (packetLine_ == 0)
            return;
        const std::uint64_t header = packetLine_;
        packetLine_ = 0;
        packetLines_ = true;
        dataLines_ -= heldRows_;
        heldRows_ = 0;
        std::swap(rows_, packet_);
        std::swap(rowBlocks_, blocks_);
        packet_.clear();
        blocks_.clear();
        const std::string_view text = rows_;
        packetStart_ = header;
        if (rowBlocks_.size() > 1) {
            read(text.substr(0, rowBlocks_.front().at), packetFirst_);
            std::vector<std::uint8_t> whole, shown;
            const Block& last = rowBlocks_.back();
            const bool wholeRead = rowsBytes(text.substr(last.at), whole);
            for (std::size_t b = 0; b + 1 < rowBlocks_.size(); ++b) {
                const Block &block = rowBlocks_[b], &next = rowBlocks_[b + 1];
                shown.clear();
                if (!wholeRead || !rowsBytes(text.substr(block.at, next.at - block.at), shown) ||
                    std::search(whole.begin(), whole.end(), shown.begin(), shown.end()) == whole.end())
                    throw DumpError(packetFirst_ + next.line,
                                    "the packet on line " + std::to_string(header) + " shows rows from offset 0 twice, "
                                    "and the ones from line " + std::to_string(packetFirst_ + block.line) +
                                    " are not part of the last: a packet line before this one may be lost");
                for (std::uint64_t line = block.line; line < next.line; ++line)
                    track_.passOver(packetFirst_ + line, "tcpdump rows that show bytes of their packet again");
            }
            read(text.substr(last.at), packetFirst_ + last.line);
        } else {
            read(text, packetFirst_);
        }
        packetStart_ = 0;
    }

    // Reads the lines of text, each ended by '\n', as the reading would.
    void read(std::string_view text, std::uint64_t number)
    {
        while (!text.empty()) {
            if (kernels().shortcuts) {
                const LinesRead read = ColumnReader::leadingLines(text, number);
                text.remove_prefix(read.characters);
                number += read.lines;
                if (text.empty())
                    break;
            }
            const std::size_t end = text.find('\n');
            ColumnReader::line(text.substr(0, end), number++);
            text.remove_prefix(end + 1);
        }
    }

    // The bytes of the rows of text, each line ended by '\n'.
    static bool rowsBytes(std::string_view text, std::vector<std::uint8_t>& out)
    {
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            const std::string_view row = trim(text.substr(at, end - at));
            if (!row.empty() && !rowBytes(row, out))
                return false;
            at = end + 1;
        }
        return true;
    }

    // Where a row at offset 0 starts a block: its line from the packet's
    // first, and where it starts in the packet's text.
    struct Block {
        std::uint64_t line = 0;
        std::size_t at = 0;
    };

    std::uint64_t packetLine_ = 0;  // the packet line whose rows are being gathered
    std::uint64_t packetStart_ = 0; // the packet line whose first row is still to come
    std::uint64_t packetFirst_ = 0; // the line of packet_'s first
    std::uint64_t heldRows_ = 0;
    std::string packet_, rows_;
    std::vector<Block> blocks_, rowBlocks_;
    bool packetLines_ = false;
    bool characters_ = false;
};

} // namespace

std::unique_ptr<FormatReader> makeTcpdumpReader(ByteTrack& track) { return std::make_unique<TcpdumpReader>(track); }

} // namespace hexquill::dump
