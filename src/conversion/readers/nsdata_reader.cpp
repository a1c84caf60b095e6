// The description of an NSData (NSLog, po, String(describing:)): before macOS
// 10.15 "<fc4883e4 f0e8c000 c3>", groups of four bytes; since then
// "{length = 9, bytes = 0xfc4883e4f0e8c000c3}", whose length witnesses the
// bytes. A long one shows only its first and last bytes around "...", which
// is refused.
#include <utility>
#include <vector>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kLength = "{length = ";
constexpr std::string_view kBytes = ", bytes = 0x";

class NsdataReader : public FormatReader {
public:
    using FormatReader::FormatReader;
    std::string caption() const override { return "NSData description"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        text = trim(text);
        if (text.empty())
            return;
        if (std::exchange(read_, true) && !track_.options().joinTables)
            throw DumpError(number, "a second NSData after the one of line " + std::to_string(firstLine_),
                            DumpRemedy::JoinTables);
        if (firstLine_ == 0)
            firstLine_ = number;
        bytes_.clear();
        // A line of the description's shape is this format's, whatever stops its reading.
        if (text.starts_with('<') && text.ends_with('>')) {
            ++dataLines_;
            groups(text.substr(1, text.size() - 2), number, 2);
        } else if (text.starts_with(kLength) && text.ends_with('}')) {
            const std::size_t comma = text.find(kBytes);
            const auto length = comma == std::string_view::npos
                                    ? std::nullopt
                                    : numberInBase(text.substr(kLength.size(), comma - kLength.size()), 10);
            if (!length)
                throw DumpError(number, "not an NSData description: " + quoteText(text));
            const std::size_t start = comma + kBytes.size();
            ++dataLines_;
            groups(text.substr(start, text.size() - 1 - start), number, start + 1);
            if (bytes_.size() != *length)
                throw DumpError(number, "the NSData holds " + std::to_string(*length) + " bytes, its description shows " +
                                            std::to_string(bytes_.size()));
        } else {
            throw DumpError(number, "not an NSData description: " + quoteText(text));
        }
        track_.unaddressed(bytes_);
    }

private:
    // Hex digits in groups apart, each of four bytes but the last; column
    // is where text starts in its line.
    void groups(std::string_view text, std::uint64_t number, std::size_t column)
    {
        bool last = false;
        std::size_t at = 0;
        while (true) {
            while (at < text.size() && text[at] == ' ')
                ++at;
            if (at == text.size())
                return;
            std::size_t end = at;
            while (end < text.size() && text[end] != ' ')
                ++end;
            const std::string_view group = text.substr(at, end - at);
            if (group == "...")
                throw DumpError(number, "the NSData description shows only the first and last of its bytes ('...'): print "
                                        "its bytes whole, e.g. as hex");
            if (last || !allHex(group) || group.size() % 2 != 0 || (group.size() > 8 && at != 0))
                throw DumpError(number, "not an NSData group of hex digits: " + quoteText(group) + " at column " +
                                            std::to_string(column + at));
            last = group.size() < 8;
            for (std::size_t i = 0; i < group.size(); i += 2)
                bytes_.push_back(static_cast<std::uint8_t>(hexValue(group[i]) << 4 | hexValue(group[i + 1])));
            at = end;
        }
    }

    std::vector<std::uint8_t> bytes_;
    bool read_ = false;
    std::uint64_t firstLine_ = 0;
};

} // namespace

std::unique_ptr<FormatReader> makeNsdataReader(ByteTrack& track) { return std::make_unique<NsdataReader>(track); }

} // namespace hexquill::dump
