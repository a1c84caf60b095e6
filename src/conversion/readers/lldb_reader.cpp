// lldb's memory read: "0xADDRESS: " then hex bytes and the ASCII column (the
// default), or 0x values of the chosen size (-s N -f x), which are in the
// target's byte order.
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

class LldbReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    // The caption follows the kind of the last accepted line.
    std::string caption() const override { return prefixed_ ? "lldb memory read -fx" : "lldb memory read"; }

protected:
    // The address carries a "0x" prefix and is followed by ':'.
    LineStart start(std::string_view text) const override { return addressFirst(text, "0x", ":", 1, 16, Hex); }
    std::size_t unitBytes(std::string_view word) const override
    {
        const bool prefixed = word.starts_with("0x");
        const std::string_view digits = prefixed ? word.substr(2) : word;
        // An unprefixed word must be exactly one byte, two hex digits.
        if (!prefixed && digits.size() != 2)
            return 0;
        // A prefixed value needs an even digit count of at most 16: 0x00401000 is 4 bytes, while
        // 0x123 gives 0, so it is not a unit.
        return digits.size() % 2 == 0 && digits.size() <= 16 && allHex(digits) ? digits.size() / 2 : 0;
    }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override
    {
        // -fx values are split into bytes in the byte order the options give.
        if (word.starts_with("0x"))
            appendValue(word.substr(2), track_.options().endian, out);
        else
            appendHexPairs(word, out);
    }
    AsciiStyle asciiStyle() const override { return asciiAfterBytes(); }
    std::string_view knownLine(std::string_view text) const override
    {
        if (text.starts_with("Current executable set to "))
            return "lldb target messages";
        if (text.starts_with("Breakpoint ") && text.find(": where = ") != std::string_view::npos)
            return "lldb breakpoint messages";
        if (text.starts_with("Process ") || text.starts_with("* thread #") || text.starts_with("frame #"))
            return "lldb process messages";
        // The source around the stop: "-> 1  \tint main", the lines beside
        // it, and the '^' under the column.
        if (text.starts_with("-> ") || isSourceListing(text) || text == "^")
            return "lldb source lines";
        return {};
    }
    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        // The first unit sets the line's kind, and every other unit must match its prefix and
        // width.
        const bool prefixed = units.front().text.starts_with("0x");
        if (prefixed)
            checkValueWidths(line, units);
        for (const Token& unit : units)
            if (unit.text.starts_with("0x") != prefixed || unit.text.size() != units.front().text.size())
                throw DumpError(line, "units of different kinds in one line: " + quoteText(unit.text));
        // -fx lines have no ASCII column, so text there means the line is not this format.
        if (prefixed && !ascii.empty())
            notThisFormat(line, ascii);
        prefixed_ = prefixed;
        emitLine(line, address, units, ascii);
    }

private:
    bool prefixed_ = false;
};

} // namespace

std::unique_ptr<FormatReader> makeLldbReader(ByteTrack& track) { return std::make_unique<LldbReader>(track); }

} // namespace hexquill::dump
