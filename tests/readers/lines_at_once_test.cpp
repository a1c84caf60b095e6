// Runs of lines laid out alike are read in one call, and every other line one
// by one: a dump fed whole must read exactly as the same dump fed in pieces
// too small to hold a line (which reads every line alone), whatever one of
// its lines does: the bytes, the warnings, the error and the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "tests/common/reading_checks.h"

using namespace hexquill;

namespace {

// Eighty lines put the changed line, index 40, in the middle, with forty whole lines before it and
// thirty-nine after it.
constexpr std::size_t kLines = 80;
constexpr std::size_t kChanged = 40; // the line a change is made to

using Bytes = std::vector<std::uint8_t>;

// Formats one value through snprintf, widened to unsigned long long, so every pattern passed here
// uses an ll conversion; the 40-character buffer bounds each result to 39 characters.
std::string format(const char* pattern, std::uint64_t value)
{
    char text[40];
    std::snprintf(text, sizeof text, pattern, static_cast<unsigned long long>(value));
    return text;
}

// Writes two hex digits per byte and the separator only between bytes, so an empty span gives an
// empty string; bytes 4a 0b give "4a 0b" with " ", "4a0b" with "", and "4A 0B" when upper is set.
std::string hexBytes(std::span<const std::uint8_t> bytes, const char* separator, bool upper = false)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0)
            text += separator;
        text += format(upper ? "%02llX" : "%02llx", bytes[i]);
    }
    return text;
}

// Keeps printable ASCII, 0x20 to 0x7E, and shows every other byte as '.', one character per byte,
// so the column is exactly as wide as the span.
std::string shown(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes)
        text += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
    return text;
}

// Little-endian values of `size` bytes, as debuggers show wider units.
std::string values(std::span<const std::uint8_t> bytes, std::size_t size, const char* before, const char* separator)
{
    // Each unit is written from its last byte back to its first: bytes 78 56 34 12 with size 4
    // give "12345678", or "0x12345678" with before set to "0x"; the span's length must be a
    // multiple of size, since each step reads size bytes.
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        if (at != 0)
            text += separator;
        text += before;
        // Counts i from size - 1 down to 0; testing i-- > 0 before the body keeps the unsigned
        // index from wrapping past zero inside the loop.
        for (std::size_t i = size; i-- > 0;)
            text += format("%02llx", bytes[at + i]);
    }
    return text;
}

// One dump format: name goes into test names, from is the reader's name for the format, start is
// the first line's address, and line builds one line's text from its address, its offset from
// start and its bytesPerLine bytes.
struct Layout {
    const char* name;
    const char* from;
    std::size_t bytesPerLine;
    std::uint64_t start;
    std::function<std::string(std::uint64_t address, std::uint64_t offset, std::span<const std::uint8_t>)> line;
};

// gtest prints a parameter through a PrintTo overload, so test output shows the layout's name
// rather than the raw bytes of a struct holding a std::function.
void PrintTo(const Layout& c, std::ostream* os) { *os << c.name; }

// The test calls every builder below with exactly bytesPerLine bytes; the builders that split at 8
// or index up to 15 rely on their layout giving 16.
const std::vector<Layout> kLayouts = {
    {"xxd", "xxd", 16, 0x1000,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         std::string groups;
         // Pairs of bytes become one four-digit group, so bytes 0a 1b 2c 3d become "0a1b 2c3d".
         for (std::size_t i = 0; i < b.size(); i += 2)
             groups += (i ? " " : "") + hexBytes(b.subspan(i, 2), "");
         return format("%08llx: ", a) + groups + "  " + shown(b);
     }},
    // Upper case, and addresses that outgrow eight digits on the way.
    {"xxd_upper_past_8_digits", "xxd", 16, 0xFFFFFC00,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         std::string groups;
         for (std::size_t i = 0; i < b.size(); i += 2)
             groups += (i ? " " : "") + hexBytes(b.subspan(i, 2), "", true);
         return format("%08llX: ", a) + groups + "  " + shown(b);
     }},
    {"xxd_e", "xxd", 16, 0,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         // Four-byte words, each shown last byte first, as values writes them.
         return format("%08llx: ", a) + values(b, 4, "", " ") + "  " + shown(b);
     }},
    {"hexdump", "hexdump", 16, 0,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         // Two halves of eight bytes split by two blanks, then the text column between bars.
         return format("%08llx  ", a) + hexBytes(b.first(8), " ") + "  " + hexBytes(b.subspan(8), " ") + "  |" +
                shown(b) + "|";
     }},
    {"od", "od", 16, 0,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         // Only six address digits; the last line here starts at 79 × 16 = 1264, which is 0x4f0,
         // so no address outgrows them.
         return format("%06llx ", a) + hexBytes(b, " ") + "  >" + shown(b) + "<";
     }},
    {"trivo", "trivo", 8, 0x401000,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         return format("%08llX  ", a) + hexBytes(b, " ", true) + "  " + shown(b);
     }},
    {"windbg_db", "windbg", 16, 0x7ff0,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         // The two halves are joined by a dash instead of a blank.
         return format("%08llx  ", a) + hexBytes(b.first(8), " ") + "-" + hexBytes(b.subspan(8), " ") + "  " + shown(b);
     }},
    {"windbg_dd", "windbg", 16, 0x401000,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         // No text column, so each line ends in the hex digits of its last word.
         return format("%08llx  ", a) + values(b, 4, "", " ");
     }},
    // Labels that grow a digit on the way.
    {"gdb_xb", "gdb", 8, 0x4020,
     [](std::uint64_t a, std::uint64_t offset, std::span<const std::uint8_t> b) {
         return format("0x%llx", a) + format(" <data+%llu>:\t", offset) + values(b, 1, "0x", "\t");
     }},
    {"gdb_xw", "gdb", 8, 0x4020,
     [](std::uint64_t a, std::uint64_t offset, std::span<const std::uint8_t> b) {
         // Two four-byte words per eight-byte line, each written last byte first after "0x", with
         // tabs between them.
         return format("0x%llx", a) + format(" <data+%llu>:\t", offset) + values(b, 4, "0x", "\t");
     }},
    {"lldb", "lldb", 16, 0x555555558020,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         // Twelve zero-padded digits after 0x, enough for start 0x555555558020 and every line
         // after it.
         return format("0x%012llx: ", a) + hexBytes(b, " ") + "  " + shown(b);
     }},
    {"r2", "r2", 16, 0x8000,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         std::string groups;
         for (std::size_t i = 0; i < b.size(); i += 2)
             groups += (i ? " " : "") + hexBytes(b.subspan(i, 2), "");
         // Two-byte groups as in xxd, but the address carries a 0x prefix and is followed by two
         // blanks instead of a colon.
         return format("0x%08llx  ", a) + groups + "  " + shown(b);
     }},
    {"wireshark", "wireshark", 16, 0,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         // Three blanks, not two, between the hex bytes and the text column.
         return format("%08llx  ", a) + hexBytes(b, " ") + "   " + shown(b);
     }},
    {"pwntools", "pwntools", 16, 0,
     [](std::uint64_t a, std::uint64_t, std::span<const std::uint8_t> b) {
         // Indexes bytes 0 to 15 directly, so this builder needs the 16 bytes its layout gives.
         std::string text = format("%08llx  ", a);
         // Four groups of four blank-separated bytes, with two blanks between groups.
         for (std::size_t i = 0; i < 16; i += 4)
             text += (i ? "  " : "") + hexBytes(b.subspan(i, 4), " ");
         // The text column opens with a multi-byte separator sequence and repeats it after every
         // fourth character, so these lines are not plain ASCII.
         text += "  \xE2\x94\x82";
         for (std::size_t i = 0; i < 16; ++i) {
             // A non-printable byte becomes a two-byte sequence here rather than '.', so the text
             // column's length in bytes depends on the data.
             text += b[i] >= 0x20 && b[i] < 0x7F ? std::string(1, static_cast<char>(b[i])) : "\xC2\xB7";
             if (i % 4 == 3)
                 text += "\xE2\x94\x82";
         }
         return text;
     }},
    {"hex", "hex", 16, 0,
     [](std::uint64_t, std::uint64_t, std::span<const std::uint8_t> b) { return hexBytes(b, ""); }},
};

// A change to one line of a dump: to its bytes before it is written, or to
// its text.
struct Change {
    const char* name;
    // Edits one line's random bytes before the line is formatted, so its hex and its text column
    // both show the edited bytes.
    std::function<void(Bytes&)> bytes = {};
    // Edits the finished lines as text once all are built; it may insert or erase lines, shifting
    // every line after kChanged.
    std::function<void(std::vector<std::string>&)> lines = {};
    // strict and gaps are copied into ReadOptions for every reading of the case.
    bool strict = false;
    GapRule gaps = GapRule::Stop;
    std::size_t every = 0; // when not 0, the bytes of every line whose index it divides change too
};

// Lets gtest print the change by its name, as for Layout.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// Replaces only the first match and does nothing when what is absent; the non-ASCII sequences
// searched for occur only in pwntools lines, since every other layout writes ASCII alone, and the
// hex layout has no blank for tab_for_blank, so in those cases the dump stays as it was.
void replaceFirst(std::string& text, std::string_view what, std::string_view with)
{
    const std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
}

// Text edits act on index kChanged after formatting: column_character_wrong puts '~' at the
// second-to-last character, and address_digit_changed flips the low bit of the first nonzero hex
// digit character, so '4' becomes '5' and 'c' becomes 'b'.
const std::vector<Change> kChanges = {
    {"none"},
    {"column_character_wrong", {}, [](auto& lines) { lines[kChanged][lines[kChanged].size() - 2] = '~'; }},
    {"column_character_wrong_strict", {}, [](auto& lines) { lines[kChanged][lines[kChanged].size() - 2] = '~'; }, true},
    {"last_character_wrong", {}, [](auto& lines) { lines[kChanged].back() = '#'; }},
    {"digit_not_hex", {}, [](auto& lines) {
         // Looks from index 12 on and turns the first hex digit found into 'g'; in xxd lines the
         // address, colon and blank take ten characters, so that digit falls in the hex bytes.
         std::string& line = lines[kChanged];
         for (std::size_t i = 12; i < line.size(); ++i)
             if (std::isxdigit(static_cast<unsigned char>(line[i]))) {
                 line[i] = 'g';
                 break;
             }
     }},
    {"address_digit_changed", {}, [](auto& lines) { lines[kChanged][lines[kChanged].find_first_of("123456789abcdefABCDEF")] ^= 1; }},
    {"line_left_out", {}, [](auto& lines) { lines.erase(lines.begin() + kChanged); }},
    {"line_left_out_joined", {}, [](auto& lines) { lines.erase(lines.begin() + kChanged); }, false, GapRule::Join},
    {"line_left_out_filled", {}, [](auto& lines) { lines.erase(lines.begin() + kChanged); }, false, GapRule::Fill},
    {"lines_swapped", {}, [](auto& lines) { std::swap(lines[kChanged], lines[kChanged + 1]); }},
    {"line_twice", {}, [](auto& lines) { lines.insert(lines.begin() + kChanged, lines[kChanged]); }},
    {"blank_line", {}, [](auto& lines) { lines.insert(lines.begin() + kChanged, ""); }},
    {"text_line", {}, [](auto& lines) { lines.insert(lines.begin() + kChanged, "--- next ---"); }},
    {"repeat_marker", {}, [](auto& lines) { lines[kChanged] = "*"; }},
    {"cr_lf", {}, [](auto& lines) { lines[kChanged] += '\r'; }},
    {"cr_lf_everywhere", {}, [](auto& lines) {
         // Every line, not just the changed one, ends in CR LF once the newline is added.
         for (std::string& line : lines)
             line += '\r';
     }},
    {"lone_cr_inside", {}, [](auto& lines) { lines[kChanged].insert(lines[kChanged].size() / 2, "\r"); }},
    {"trailing_blank", {}, [](auto& lines) { lines[kChanged] += ' '; }},
    {"leading_blank", {}, [](auto& lines) { lines[kChanged].insert(0, " "); }},
    {"tab_for_blank", {}, [](auto& lines) { replaceFirst(lines[kChanged], " ", "\t"); }},
    {"upper_case_line", {}, [](auto& lines) {
         // The whole line, address and text column included, goes to upper case; in layouts that
         // already write upper-case hex, only letters in the text column can change.
         for (char& c : lines[kChanged])
             c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
     }},
    {"middle_dot_as_dot", {}, [](auto& lines) { replaceFirst(lines[kChanged], "\xC2\xB7", "."); }},
    {"middle_dot_as_other_character", {}, [](auto& lines) { replaceFirst(lines[kChanged], "\xC2\xB7", "\xC3\xA9"); }},
    {"character_appended", {}, [](auto& lines) { lines[kChanged] += 'Q'; }},
    {"separator_doubled", {}, [](auto& lines) { replaceFirst(lines[kChanged], "\xE2\x94\x82", "\xE2\x94\x82\xE2\x94\x82"); }},
    {"blank_byte_first", [](Bytes& b) { b.front() = ' '; }},
    {"blank_byte_last", [](Bytes& b) { b.back() = ' '; }},
    {"blank_bytes_first_and_last_often", [](Bytes& b) { b.front() = b.back() = ' '; }, {}, false, GapRule::Stop, 3},
    {"blank_byte_last_often", [](Bytes& b) { b.back() = ' '; }, {}, false, GapRule::Stop, 2},
    {"two_blank_bytes_first_often", [](Bytes& b) { b[0] = b[1] = ' '; }, {}, false, GapRule::Stop, 5},
    {"all_blank_bytes", [](Bytes& b) { std::fill(b.begin(), b.end(), ' '); }},
    {"blank_then_like_hex", [](Bytes& b) {
         // The first eight bytes become a blank, "cafe", a blank and "12", so the text column
         // opens with a blank and hex-like words; i < b.size() stops at the line's length.
         const char word[] = " cafe 12";
         for (std::size_t i = 0; i < 8 && i < b.size(); ++i)
             b[i] = static_cast<std::uint8_t>(word[i]);
     }},
    {"like_hex_then_blank_last", [](Bytes& b) {
         const char word[] = "beef ";
         for (std::size_t i = 0; i < 5 && i < b.size(); ++i)
             b[i] = static_cast<std::uint8_t>(word[i]);
         b.back() = ' ';
     }},
    {"column_starts_like_hex", [](Bytes& b) {
         // The text column opens with "cafe" and a blank, four characters that could be read as
         // hex digits.
         const char word[] = "cafe ";
         for (std::size_t i = 0; i < 5 && i < b.size(); ++i)
             b[i] = static_cast<std::uint8_t>(word[i]);
     }},
    {"column_all_hex_digits", [](Bytes& b) {
         // Cycles through the sixteen hex digit characters, so a 16-byte line's text column reads
         // 0 to f and an 8-byte line's reads 0 to 7.
         for (std::size_t i = 0; i < b.size(); ++i)
             b[i] = static_cast<std::uint8_t>("0123456789abcdef"[i % 16]);
     }},
    {"all_printable", [](Bytes& b) {
         // 'A' + i gives A to P for 16 bytes, all printable, so no '.' appears in the text column.
         for (std::size_t i = 0; i < b.size(); ++i)
             b[i] = static_cast<std::uint8_t>('A' + i);
     }},
    {"high_bytes", [](Bytes& b) {
         // Setting the top bit puts every byte at 0x80 or above, so shown writes only '.' and
         // pwntools only its two-byte replacement.
         for (std::uint8_t& byte : b)
             byte |= 0x80;
     }},
};

// warnings pair a line number with a message in the order they are reported; error holds the line
// and message of a thrown DumpError; summary stays empty when one is thrown, since finish is never
// reached.
struct Reading {
    Bytes bytes;
    std::vector<std::pair<std::uint64_t, std::string>> warnings;
    std::optional<std::pair<std::uint64_t, std::string>> error;
    std::string summary;
};

// The dump read from pieces of `piece` characters (0: all at once).
Reading read(const std::string& text, const ReadOptions& options, std::size_t piece)
{
    Reading reading;
    ByteCollector out;
    // A DumpError from feed or finish is caught here, so a failing dump still yields the bytes
    // written before the stop and the warnings reported so far.
    try {
        // The callback appends each warning as it arrives, so the order of warnings is compared
        // too.
        DumpReader reader(options, out, [&reading](const DumpWarning& w) { reading.warnings.emplace_back(w.line, w.message); });
        if (piece == 0) {
            reader.feed(text);
        } else {
            // test::feedInPieces is handed piece as the size of each piece of the text.
            test::feedInPieces(reader, text, piece);
        }
        reading.summary = reader.finish().describe();
    } catch (const DumpError& error) {
        reading.error.emplace(error.line(), error.what());
    }
    // out lives outside the try block, so its bytes are copied on both the success and the error
    // path.
    reading.bytes = out.bytes;
    return reading;
}

class LinesAtOnceTest : public testing::TestWithParam<std::tuple<Layout, Change>> {};

TEST_P(LinesAtOnceTest, ReadsAsLineByLine)
{
    const auto& [layout, change] = GetParam();
    // The fixed seed 11 makes every run build the same dump for a given layout and change.
    std::mt19937 random(11);
    Bytes all;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kLines; ++i) {
        Bytes bytes(layout.bytesPerLine);
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        if (change.bytes && (i == kChanged || (change.every != 0 && i % change.every == 0)))
            change.bytes(bytes);
        const std::uint64_t offset = i * layout.bytesPerLine;
        lines.push_back(layout.line(layout.start + offset, offset, bytes));
        // all gathers the bytes line by line, byte edits included, but is only compared when the
        // case makes no change.
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    // Text changes come after every line is built, so they never shift the addresses or offsets
    // the layout wrote.
    if (change.lines)
        change.lines(lines);
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';

    // Each dump is read naming its format and again with auto.
    for (const char* from : {layout.from, "auto"}) {
        ReadOptions options;
        options.from = from;
        options.strict = change.strict;
        options.gaps = change.gaps;
        const Reading whole = read(text, options, 0);
        // Only a dump with no change and no strict option must read back exactly to all, with no
        // error or warning; every other case is held only to reading the same whole as in pieces.
        if (!change.bytes && !change.lines && !change.strict) {
            EXPECT_FALSE(whole.error) << whole.error->second;
            EXPECT_EQ(whole.bytes, all) << from;
            EXPECT_TRUE(whole.warnings.empty()) << from;
        }
        // Pieces of one character split every line; pieces of 97 cut the text at other points.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{97}}) {
            const Reading pieces = read(text, options, piece);
            // Bytes, warnings, error and summary are compared one by one, so a failure names the
            // part that differs.
            EXPECT_EQ(whole.bytes, pieces.bytes) << from << ", pieces of " << piece;
            EXPECT_EQ(whole.warnings, pieces.warnings) << from << ", pieces of " << piece;
            EXPECT_EQ(whole.error, pieces.error) << from << ", pieces of " << piece;
            EXPECT_EQ(whole.summary, pieces.summary) << from << ", pieces of " << piece;
        }
    }
}

// Combine runs every layout with every change, 15 × 37 = 555 cases, named like "xxd_none" or
// "pwntools_cr_lf".
INSTANTIATE_TEST_SUITE_P(Lines, LinesAtOnceTest, testing::Combine(testing::ValuesIn(kLayouts), testing::ValuesIn(kChanges)),
                         [](const testing::TestParamInfo<std::tuple<Layout, Change>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
