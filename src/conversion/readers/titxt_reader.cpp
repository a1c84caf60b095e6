// TI-TXT, the MSP430 image that srec_cat -o -ti-txt and TI's tools write:
// "@ADDR" lines in hex, each followed by lines of up to 16 bytes as hex pairs
// separated by blanks, and "q" after the last. The text has no checksum: a
// line lost from inside a block of full lines leaves no trace; a line cut
// short inside a block does, and so does a text cut before its "q" (a warning).
#include <algorithm>
#include <vector>

#include "conversion/readers/block_lines.h"
#include "conversion/readers/format_reader.h"
#include "conversion/readers/hex_pairs.h"
#include "conversion/readers/record_bytes.h"

namespace hexquill::dump {

namespace {

constexpr std::size_t kMostBytes = 16;

class TiTxtReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    void line(std::string_view text, std::uint64_t number) override
    {
        text = recordLine(text, number, endLine_, "the 'q' that ends the TI-TXT, on line ");
        if (text.empty())
            return;
        if (text == "q" || text == "Q") {
            endLine_ = number;
        } else if (text.front() == '@') {
            const auto address = hexNumber(text.substr(1));
            if (!address || text.find('`') != std::string_view::npos)
                throw DumpError(number, "TI-TXT address line holds more than an address in hex: " + quoteText(text));
            address_ = *address;
            addressed_ = true;
            block_.start();
            track_.addressedAt(number, address_, {});
        } else {
            bytes(text, number);
            if (!addressed_)
                throw DumpError(number, "TI-TXT bytes before the first '@' address line");
            block_.line(number, bytes_.size(), "bytes");
            track_.addressedAt(number, address_, bytes_);
            address_ += bytes_.size();
        }
        ++dataLines_;
    }

    void finish(std::uint64_t lastLine) override
    {
        if (dataLines_ != 0 && endLine_ == 0)
            track_.warn(lastLine, "no 'q' ends the TI-TXT: its last lines may be cut off");
        FormatReader::finish(lastLine);
    }

    std::string caption() const override { return "TI-TXT"; }

private:
    // Hex pairs separated by blanks, at most 16 of them.
    void bytes(std::string_view text, std::uint64_t number)
    {
        bytes_.clear();
        if (spacedPairs(text, bytes_) && bytes_.size() <= kMostBytes)
            return;
        bytes_.clear();
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = static_cast<std::size_t>(
                std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), isBlank) - text.begin());
            const std::string_view word = text.substr(at, end - at);
            const unsigned value = word.size() == 2 ? hexPairValue(word[0], word[1]) : 0x100;
            if (value > 0xFF)
                throw DumpError(number, "not a TI-TXT byte (two hex digits): " + quoteText(word) + " in " +
                                            quoteText(text));
            bytes_.push_back(static_cast<std::uint8_t>(value));
            at = end;
            while (at < text.size() && isBlank(text[at]))
                ++at;
        }
        if (bytes_.size() > kMostBytes)
            throw DumpError(number, "a TI-TXT line of " + std::to_string(bytes_.size()) + " bytes, more than " +
                                        std::to_string(kMostBytes));
    }

    std::vector<std::uint8_t> bytes_;
    std::uint64_t address_ = 0;
    bool addressed_ = false;
    BlockLines block_;
    std::uint64_t endLine_ = 0;
};

} // namespace

std::unique_ptr<FormatReader> makeTiTxtReader(ByteTrack& track) { return std::make_unique<TiTxtReader>(track); }

} // namespace hexquill::dump
