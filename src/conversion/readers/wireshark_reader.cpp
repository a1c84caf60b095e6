// tshark -x and Wireshark's "Copy as Hex + ASCII Dump": a packet offset of
// four or more hex digits, sixteen bytes and the characters. Each packet's
// offsets start at 0000; the packets' bytes follow each other.
//
// Where a packet has more than one data source, tshark names each before its
// bytes ("Frame (89 bytes):", "Reassembled TCP (65 bytes):"). The others show
// again bytes the frames hold, so only the frames are read: each other source
// is left out with a warning, and a frame must hold the bytes its header says.
#include <charconv>
#include <optional>

#include "conversion/readers/pair_column_reader.h"

namespace hexquill::dump {

namespace {

struct DataSource {
    std::string_view name;
    std::uint64_t bytes = 0;
};

// "NAME (N bytes):"
std::optional<DataSource> dataSourceHeader(std::string_view text)
{
    constexpr std::string_view kEnd = " bytes):";
    if (!text.ends_with(kEnd))
        return std::nullopt;
    const std::size_t open = text.rfind(" (");
    if (open == std::string_view::npos || open == 0)
        return std::nullopt;
    const std::string_view digits = text.substr(open + 2, text.size() - kEnd.size() - open - 2);
    DataSource source{text.substr(0, open)};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), source.bytes);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return source;
}

class WiresharkReader : public PairColumnReader {
public:
    explicit WiresharkReader(ByteTrack& track) : PairColumnReader(track, 4, 8, 16) {}
    std::string caption() const override { return "Wireshark hex dump"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        if (!text.empty() && (text.back() == ':' || text.back() == ' ' || text.back() == '\t')) {
            if (const auto source = dataSourceHeader(trim(text))) {
                startSource(*source, trim(text), number);
                return;
            }
        }
        ColumnReader::line(text, number);
    }

    void finish(std::uint64_t lastLine) override
    {
        endSource();
        ColumnReader::finish(lastLine);
    }

protected:
    // Under named data sources every line is counted, or passed over.
    bool plainLine(std::string_view address) const override
    {
        return !source_ && address.find_first_not_of('0') != std::string_view::npos;
    }
    void blankLine(std::uint64_t) override { endSource(); }
    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        if (source_) {
            if (!source_->isFrame)
                return;
            source_->read += units.size();
        }
        // Offset 0 starts the next packet.
        if (track_.nextAddress() && hexNumber(address.digits) == 0u)
            track_.newSegment();
        emitLine(line, address, units, ascii);
    }

private:
    struct OpenSource {
        std::string header;
        std::uint64_t line = 0;
        std::uint64_t bytes = 0;
        std::uint64_t read = 0;
        bool isFrame = false;
    };

    void startSource(const DataSource& source, std::string_view header, std::uint64_t number)
    {
        endSource();
        source_ = OpenSource{std::string(header.substr(0, header.size() - 1)), number, source.bytes, 0,
                             source.name == "Frame"};
        if (!source_->isFrame)
            track_.warn(number, quoteText(source_->header) + " left out: it shows again bytes of the frames, which are read");
    }

    void endSource()
    {
        if (!source_)
            return;
        const OpenSource ended = *source_;
        source_.reset();
        if (ended.isFrame && ended.read != ended.bytes)
            throw DumpError(ended.line, quoteText(ended.header) + " is followed by " + std::to_string(ended.read) +
                                            (ended.read == 1 ? " byte" : " bytes"));
    }

    std::optional<OpenSource> source_;
};

} // namespace

std::unique_ptr<FormatReader> makeWiresharkReader(ByteTrack& track) { return std::make_unique<WiresharkReader>(track); }

} // namespace hexquill::dump
