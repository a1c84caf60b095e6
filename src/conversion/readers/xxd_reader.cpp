// xxd: "ADDRESS: " with the address in hex (or decimal with -d, which the
// addresses themselves settle), groups of hex digits and the ASCII column;
// -g N, -c N, -u, -a ('*' for all-zero lines) and -e (groups that are
// little-endian values). Groups of several bytes are read as they stand
// unless the ASCII column shows that they are -e values; where it cannot tell
// and the two readings differ, the reading stops and asks for --endian.
#include <algorithm>

#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

enum class GroupOrder { Unknown, AsWritten, Reversed };

// Lines kept while the ASCII column has not yet told the group order.
constexpr std::size_t kHeldDataLines = 256;

class XxdReader : public ColumnReader {
public:
    explicit XxdReader(ByteTrack& track) : ColumnReader(track)
    {
        if (track.options().endian == Endian::Big)
            order_ = GroupOrder::AsWritten;
        else if (track.options().endian == Endian::Little)
            order_ = GroupOrder::Reversed;
    }

    std::string caption() const override { return order_ == GroupOrder::Reversed ? "xxd -e" : "xxd"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        // A repeat marker repeats the line before it, which must be out first.
        if (!held_.empty() && trim(text) == "*")
            settleWithoutWitness();
        ColumnReader::line(text, number);
    }

    void finish(std::uint64_t lastLine) override
    {
        settleWithoutWitness();
        ColumnReader::finish(lastLine);
    }

protected:
    LineStart start(std::string_view text) const override { return addressFirst(text, "", ":", 4, 20, Hex | Decimal); }
    std::size_t unitBytes(std::string_view word) const override
    {
        return word.size() % 2 == 0 && word.size() <= 512 && allHex(word) ? word.size() / 2 : 0;
    }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override
    {
        if (order_ == GroupOrder::Reversed)
            appendValue(word, Endian::Little, out);
        else
            appendHexPairs(word, out);
    }
    AsciiStyle asciiStyle() const override { return asciiAfterBytes(); }
    bool repeatMarkers() const override { return true; }
    bool plainLine(std::string_view) const override { return order_ != GroupOrder::Unknown || groupWidth_ < 2; }

    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        const std::size_t width = unitBytes(units.front().text);
        if (order_ == GroupOrder::Unknown && width >= 2)
            groupWidth_ = std::max(groupWidth_, width);
        if (order_ != GroupOrder::Unknown || groupWidth_ < 2) {
            emitLine(line, address, units, ascii);
            return;
        }
        // Which reading does the ASCII column confirm?
        std::vector<std::uint8_t> asWritten, reversed;
        for (const Token& unit : units) {
            appendHexPairs(unit.text, asWritten);
            appendValue(unit.text, Endian::Little, reversed);
        }
        if (!ascii.empty() && asWritten != reversed) {
            const bool writtenFits = contradiction(asWritten, ascii).empty();
            const bool reversedFits = contradiction(reversed, ascii).empty();
            if (writtenFits != reversedFits) {
                order_ = writtenFits ? GroupOrder::AsWritten : GroupOrder::Reversed;
                releaseHeld();
                emitLine(line, address, units, ascii);
                return;
            }
        }
        hold(line, address, units, ascii);
        if (held_.size() >= kHeldDataLines)
            settleWithoutWitness();
    }

private:
    void settleWithoutWitness()
    {
        if (held_.empty())
            return;
        const auto differing = std::find_if(held_.begin(), held_.end(), [](const HeldDataLine& held) {
            std::vector<std::uint8_t> asWritten, reversed;
            for (const std::string& unit : held.units) {
                appendHexPairs(unit, asWritten);
                appendValue(unit, Endian::Little, reversed);
            }
            return asWritten != reversed;
        });
        if (differing != held_.end() && groupWidth_ > 2)
            throw DumpError(differing->line,
                            "ambiguous xxd groups of " + std::to_string(groupWidth_) +
                                " bytes: the ASCII column does not tell bytes as written (xxd -g" +
                                std::to_string(groupWidth_) + ") from little-endian values (xxd -e)",
                            DumpRemedy::ChooseByteOrder);
        // Groups of two are xxd's default layout: bytes as written. Lines
        // that read the same either way leave the question open.
        const bool settled = differing != held_.end();
        order_ = GroupOrder::AsWritten;
        releaseHeld();
        if (!settled)
            order_ = GroupOrder::Unknown;
    }

    GroupOrder order_ = GroupOrder::Unknown;
    std::size_t groupWidth_ = 0;
};

} // namespace

std::unique_ptr<FormatReader> makeXxdReader(ByteTrack& track) { return std::make_unique<XxdReader>(track); }

} // namespace hexquill::dump
