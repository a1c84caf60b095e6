// .NET's BitConverter.ToString(byte[]): "FC-48-83", the pairs joined by '-',
// one print a line; the lines follow one another.
#include <utility>
#include <vector>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

class DotnetReader : public FormatReader {
public:
    using FormatReader::FormatReader;
    std::string caption() const override { return ".NET BitConverter"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        const bool begun = std::exchange(begun_, false);
        text = trim(text);
        if (text.empty())
            return;
        read(text, number, begun);
    }

    // A long line is read up to its last '-'.
    std::size_t longLineStart(std::string_view start, std::uint64_t number) override
    {
        const std::size_t dash = start.rfind('-');
        if (dash == std::string_view::npos)
            return 0;
        read(trim(start.substr(0, dash)), number, begun_);
        begun_ = true;
        return dash + 1;
    }

private:
    // begun: the start of the line was read, up to a '-' before text.
    void read(std::string_view text, std::uint64_t number, bool begun)
    {
        bytes_.clear();
        for (std::size_t at = 0;; at += 3) {
            const std::string_view pair = text.substr(at, 2);
            if (pair.size() != 2 || !allHex(pair))
                notPairs(text, at, number);
            bytes_.push_back(static_cast<std::uint8_t>(hexValue(pair[0]) << 4 | hexValue(pair[1])));
            if (at + 2 == text.size())
                break;
            if (text[at + 2] != '-')
                notPairs(text, at + 2, number);
            // A pair and its '-' make the line this format's, whatever stops it later.
            if (at == 0 && !begun)
                ++dataLines_;
        }
        track_.unaddressed(bytes_);
        if (bytes_.size() == 1 && !begun)
            ++dataLines_;
    }

    [[noreturn]] void notPairs(std::string_view text, std::size_t at, std::uint64_t number)
    {
        throw DumpError(number, "not BitConverter's hex pairs joined by '-': column " + std::to_string(at + 1) + " of " +
                                    quoteText(text));
    }

    std::vector<std::uint8_t> bytes_;
    bool begun_ = false;
};

} // namespace

std::unique_ptr<FormatReader> makeDotnetReader(ByteTrack& track) { return std::make_unique<DotnetReader>(track); }

} // namespace hexquill::dump
