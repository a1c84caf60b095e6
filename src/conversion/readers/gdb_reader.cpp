// gdb: x/Nxb, x/Nxh, x/Nxw and x/Nxg ("0xADDRESS <symbol+offset>:" then
// 0x values separated by tabs; values wider than a byte are in the target's
// byte order), and p/x of a byte array ("$1 = {0x55, 0x0 <repeats 74 times>,
// ...}", over as many lines as gdb wrapped it into).
#include <charconv>

#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

// Reads gdb output in two ways. An x/ dump line goes to ColumnReader. A "$N = {...}" print, and
// every line that follows while a brace is still open, goes to printedArray. caption_ records
// which of the two was read last.
class GdbReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return caption_; }

    void line(std::string_view text, std::uint64_t number) override
    {
        const std::string_view trimmed = trim(text);
        // A print is recognised only outside an array, by a leading '$' and an '='. Once depth_ is
        // above zero, every line goes to printedArray, blank ones included; a blank line adds
        // nothing and is not counted.
        if (depth_ == 0 && !(trimmed.starts_with("$") && trimmed.find('=') != std::string_view::npos)) {
            ColumnReader::line(text, number);
            return;
        }
        printedArray(trimmed, number);
    }

    LinesRead leadingLines(std::string_view text, std::uint64_t number) override
    {
        // The bulk path is ColumnReader's own. Inside an open array it would read the continuation
        // lines as x/ rows, so it is refused there, and line() takes those lines one at a time.
        return depth_ == 0 ? ColumnReader::leadingLines(text, number) : LinesRead{};
    }

    // With no limit on its width, gdb prints a whole array on one line: such
    // a line is read up to its last comma as it comes.
    std::size_t longLineStart(std::string_view start, std::uint64_t number) override
    {
        // Returning 0 takes nothing, leaving the whole line to line(). That happens when the start
        // holds no comma, or when it is neither a print nor inside one.
        const std::size_t comma = start.rfind(',');
        const std::string_view trimmed = trim(start);
        if (comma == std::string_view::npos ||
            (depth_ == 0 && !(trimmed.starts_with("$") && trimmed.find('=') != std::string_view::npos)))
            return 0;
        // The line is cut just past its last comma so that an element cut off at the limit is
        // never read in half. For example, "$1 = {0x1, 0x2, 0x3" reads up to and including "0x2,",
        // returns that length, and line() later gets " 0x3..." with depth_ already at 1.
        printedArray(trim(start.substr(0, comma + 1)), number);
        return comma + 1;
    }

    void finish(std::uint64_t lastLine) override
    {
        // An array still open at the end of the text means gdb's output was cut, so it is an error
        // rather than a short reading.
        if (depth_ != 0)
            throw DumpError(lastLine, "the array printed by p/x has no closing '}'");
        ColumnReader::finish(lastLine);
    }

protected:
    LineStart start(std::string_view text) const override
    {
        auto [word, rest, begin] = firstWord(text, ':');
        if (begin.kind == LineKind::Other)
            return begin;
        // The address is "0x" and 1 to 16 hex digits, a total of 3 to 18 characters. A bare "0x"
        // passes allHex with no digits, so it is the size test that rejects it.
        if (!word.starts_with("0x") || !allHex(word.substr(2)) || word.size() < 3 || word.size() > 18)
            return begin;
        // "<symbol+offset>:" may hold blanks of its own (C++ names).
        const std::string_view afterBlanks = trim(rest);
        if (afterBlanks.starts_with("<")) {
            // rfind is used so that a '>' inside a C++ template name, as in "<f<int>+8>:", does
            // not end the symbol early.
            const std::size_t close = afterBlanks.rfind(">:");
            if (close == std::string_view::npos)
                return begin;
            rest = afterBlanks.substr(close + 2);
        } else if (rest.starts_with(":")) {
            rest.remove_prefix(1);
        } else {
            return begin;
        }
        begin.address = {word.substr(2), Hex};
        begin.rest = trim(rest);
        // An address with no values after it gets the kind Foreign, not Data.
        begin.kind = begin.rest.empty() ? LineKind::Foreign : LineKind::Data;
        return begin;
    }
    // Only "0x" with 2, 4, 8 or 16 hex digits is a value, of 1, 2, 4 or 8 bytes. For example,
    // "0x4142" gives 2, while "0x0" or "0x123" gives 0.
    std::size_t unitBytes(std::string_view word) const override
    {
        if (!word.starts_with("0x"))
            return 0;
        const std::string_view digits = word.substr(2);
        return (digits.size() == 2 || digits.size() == 4 || digits.size() == 8 || digits.size() == 16) && allHex(digits)
                   ? digits.size() / 2
                   : 0;
    }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override
    {
        // Values wider than a byte are split in the byte order that options().endian gives,
        // matching gdb's printing in the target's order.
        appendValue(word.substr(2), track_.options().endian, out);
    }
    // Names the messages gdb writes between dumps, such as breakpoint, run and thread notices and
    // source lines. Every other line gets an empty name.
    std::string_view knownLine(std::string_view text) const override
    {
        if (text.starts_with("Breakpoint ") || text.starts_with("Temporary breakpoint "))
            return "gdb breakpoint messages";
        if (text.starts_with("Starting program: ") || text.starts_with("[Inferior ") || text == "Continuing." ||
            text.starts_with("Kill the program being debugged?") || text.starts_with("Program received signal ") ||
            text.starts_with("[Thread debugging using libthread_db") ||
            text.starts_with("Using host libthread_db library "))
            return "gdb program messages";
        if (isSourceListing(text))
            return "gdb source lines";
        return {};
    }
    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        // Every value must have the same width as the first. The width counts the "0x", so 4, 6,
        // 10 or 18 characters give (width-2)/2 = 1, 2, 4 or 8 bytes as the kUnits index. For
        // example, "0x41" is 4 characters, giving index 1, so the caption becomes "gdb x/xb".
        checkValueWidths(line, units);
        const std::size_t width = units.front().text.size();
        for (const Token& unit : units)
            if (unit.text.size() != width)
                throw DumpError(line, "values of different sizes in one line: " + quoteText(unit.text));
        static constexpr std::string_view kUnits[] = {"", "x/xb", "x/xh", "", "x/xw", "", "", "", "x/xg"};
        caption_ = "gdb " + std::string(kUnits[(width - 2) / 2]);
        emitLine(line, address, units, ascii);
    }

private:
    // One line of p/x output: elements, braces, commas and repeat counts.
    void printedArray(std::string_view text, std::uint64_t number)
    {
        std::size_t at = 0;
        if (depth_ == 0) {
            // Only the first line of a print is entered at depth 0. Both callers have checked that
            // it holds an '=', so the scan starts just past it, and the '{' is read as the array
            // opens.
            at = text.find('=') + 1;
            caption_ = "gdb p/x";
        }
        bool any = false;
        while (at < text.size()) {
            const char c = text[at];
            if (isBlank(c) || c == ',') {
                ++at;
            } else if (c == '{') {
                ++depth_;
                ++at;
            } else if (c == '}') {
                // A '}' with no open brace is an error, so depth_ never goes below zero.
                if (depth_ == 0)
                    throw DumpError(number, "unbalanced '}' in p/x output");
                --depth_;
                ++at;
            } else if (text.substr(at).starts_with("...")) {
                throw DumpError(number, "gdb printed only part of the array ('...'): 'set print elements unlimited' "
                                        "prints all of it");
            } else if (text.substr(at).starts_with("0x") && depth_ > 0) {
                std::size_t end = at + 2;
                while (end < text.size() && hexValue(text[end]) >= 0)
                    ++end;
                const auto value = hexNumber(text.substr(at + 2, end - at - 2));
                // Each element must fit a byte. For example, "0x100" is refused, which is what a
                // print of a wider array would produce.
                if (!value || *value > 0xFF)
                    throw DumpError(number, "p/x element " + quoteText(text.substr(at, end - at)) +
                                                " is not a byte: print a byte array, or use x/Nxb");
                const std::uint8_t byte = static_cast<std::uint8_t>(*value);
                at = end;
                std::uint64_t times = 1;
                const std::string_view after = trim(text.substr(at));
                // In "0x0 <repeats 74 times>", from_chars reads 74 from just past "<repeats ". The
                // scan then resumes after the first '>', and its position is measured against text
                // because after is a trimmed view into text.
                if (after.starts_with("<repeats ")) {
                    const std::string_view count = after.substr(9);
                    const auto parsed = std::from_chars(count.data(), count.data() + count.size(), times);
                    const std::size_t close = after.find('>');
                    if (parsed.ec != std::errc() || close == std::string_view::npos)
                        throw DumpError(number, "unreadable repeat count: " + quoteText(after));
                    at = static_cast<std::size_t>(after.data() + close + 1 - text.data());
                }
                // An element without a repeat count is written once. With one, the byte is written
                // that many times.
                track_.repeated(number, std::span(&byte, 1), times);
                any = true;
            } else {
                throw DumpError(number, "not a p/x array of bytes: " + quoteText(text.substr(at)));
            }
        }
        // Only lines that held at least one element count toward dataLines_. A line of nothing but
        // braces or commas does not add weight for the detector.
        if (any)
            ++dataLines_;
    }

    std::string caption_ = "gdb";
    // Brace nesting of the p/x print that is open. It stays nonzero across lines until the last
    // '}' is read.
    int depth_ = 0;
};

} // namespace

std::unique_ptr<FormatReader> makeGdbReader(ByteTrack& track) { return std::make_unique<GdbReader>(track); }

} // namespace hexquill::dump
