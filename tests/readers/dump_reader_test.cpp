// The reader as a whole: the summary, flat memory for huge repeats, the
// committed samples of tools that are no Debian package, and every table
// Hexquill writes read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "conversion/readers/dump_reading.h"
#include "conversion/streaming/stream_converter.h"
#include "tests/common/test_names.h"
#include "tests/common/reading_checks.h"

using namespace hexquill;

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts bytes and keeps the last one: takes a gigabyte without holding it.
struct CountingReceiver : ByteReceiver {
    void take(std::span<const std::uint8_t> bytes) override
    {
        count += bytes.size();
        largestPiece = std::max(largestPiece, bytes.size());
        if (!bytes.empty())
            last = bytes.back();
    }
    void finish() override { finished = true; }
    std::uint64_t count = 0;
    std::size_t largestPiece = 0;
    std::uint8_t last = 0;
    bool finished = false;
};

TEST(DumpSummary, DescribesWhatWasRead)
{
    DumpSummary summary{"WinDbg db", 4096, 0x401000u, 0x401FFFu, {}};
    EXPECT_EQ(summary.describe(), "Read 4,096 bytes (WinDbg db, 00401000-00401FFF)");
    summary = {"hex", 1, std::nullopt, std::nullopt, {}};
    EXPECT_EQ(summary.describe(), "Read 1 byte (hex)");

    ByteCollector out;
    const DumpSummary read = readDump("00401000  55 8B EC 83 C4 F0 B8 00  U.......\n00401008  6A 00  j.\n", {}, out);
    EXPECT_EQ(read.describe(), "Read 10 bytes (Trivo data, 00401000-00401009)");
}

// Bytes that fill a gap or stand for unreadable memory were not read: the
// summary counts them apart.
TEST(DumpSummary, CountsFilledBytesApart)
{
    ReadOptions options;
    options.gaps = GapRule::Fill;
    options.gapFill = 0xEE;
    options.unreadableFill = 0xFF;
    ByteCollector out;
    const DumpSummary gaps = readDump("00000000: 4142 4344 4546 4748 4142 4344 4546 4748  ABCDEFGHABCDEFGH\n"
                                      "00000020: 4142 4344 4546 4748 4142 4344 4546 4748  ABCDEFGHABCDEFGH\n",
                                      options, out);
    EXPECT_EQ(gaps.byteCount, 48u);
    EXPECT_EQ(gaps.filledCount, 16u);
    EXPECT_EQ(gaps.describe(), "Read 32 bytes, filled 16 (xxd, 00000000-0000002F)");

    const DumpSummary unreadable = readDump("00401000  41 42 ?? ?? 45 46 47 48-?? 4a 4b 4c 4d 4e 4f 50  AB??EFGH?JKLMNOP\n",
                                            options, out);
    EXPECT_EQ(unreadable.filledCount, 3u);
    EXPECT_EQ(unreadable.describe(), "Read 13 bytes, filled 3 (WinDbg db, 00401000-0040100F)");
}

TEST(DumpReader, ExpandsAGigabyteOfRepeatsInSmallPieces)
{
    const std::string text = "00000000  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  |................|\n*\n"
                             "40000000  01                                                |.|\n40000001\n";
    CountingReceiver out;
    const DumpSummary summary = readDump(text, {}, out);
    EXPECT_EQ(out.count, (std::uint64_t{1} << 30) + 1);
    EXPECT_EQ(summary.byteCount, out.count);
    EXPECT_EQ(out.last, 1);
    EXPECT_LE(out.largestPiece, std::size_t{1} << 20);
    EXPECT_TRUE(out.finished);
}

// A line far longer than lines are held (a hex stream or a table without
// line breaks) is read in pieces as it comes, to the same bytes as line by
// line; the lines after it keep their numbers.
struct LongLineCase {
    const char* name;
    const char* from;
    std::string (*write)(const std::vector<std::uint8_t>& bytes);
};

void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }

std::string joined(const std::vector<std::uint8_t>& bytes, const char* before, const char* between)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += i == 0 ? "" : between;
        text += before;
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

const LongLineCase kLongLineCases[] = {
    {"hex_stream", "hex", [](const std::vector<std::uint8_t>& b) { return "  " + joined(b, "", ""); }},
    {"blank_separated", "hex", [](const std::vector<std::uint8_t>& b) { return joined(b, "", " "); }},
    {"c_list", "hex", [](const std::vector<std::uint8_t>& b) { return "const d = [" + joined(b, "0x", ", ") + "];"; }},
    {"escapes", "hex", [](const std::vector<std::uint8_t>& b) { return joined(b, "\\x", ""); }},
    {"string_literal", "hex",
     [](const std::vector<std::uint8_t>& b) { return "d = \"" + joined(b, "\\x", "") + "\""; }},
    {"decimal_list", "hex",
     [](const std::vector<std::uint8_t>& b) {
         std::string text = "d = bytes([";
         for (std::size_t i = 0; i < b.size(); ++i)
             (text += i == 0 ? "" : ", ") += std::to_string(b[i]);
         return text + "])";
     }},
    {"gdb_print", "gdb", [](const std::vector<std::uint8_t>& b) { return "$1 = {" + joined(b, "0x", ", ") + "}"; }},
};

class LongLineTest : public testing::TestWithParam<LongLineCase> {};

TEST_P(LongLineTest, ReadsToTheSameBytesAsAShortLine)
{
    std::vector<std::uint8_t> bytes(1'200'000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    // DB among them: a byte, not the assembler's keyword.
    bytes[70'000] = 0xDB;
    // The last line is wrong in both formats.
    const std::string text = GetParam().write(bytes) + "\n" + GetParam().write({0x55, 0x8B}) + "\n$3 = {0x1FF}\n";
    for (const char* from : {GetParam().from, "auto"}) {
        SCOPED_TRACE(from);
        ReadOptions options;
        options.from = from;
        options.joinTables = true; // the tables of two lines
        const test::ReadingStop stop = test::readToTheStop(text, options, 65536);
        ASSERT_TRUE(stop.error);
        EXPECT_EQ(stop.error->line(), 3u) << stop.error->what();
        bytes.insert(bytes.end(), {0x55, 0x8B});
        EXPECT_EQ(stop.bytes, bytes);
        bytes.resize(bytes.size() - 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LongLineTest, testing::ValuesIn(kLongLineCases),
                         hexquill::test::CaseName());

// Lines of megabytes of blanks or NULs, alone or around bytes, read as the
// same lines short: they are kept as one blank as they come.
TEST(DumpReader, LongRunsOfBlanksReadAsShortOnes)
{
    const std::string blanks(3u << 20, ' '), nuls(3u << 20, '\0');
    const std::string text = "41 42\n" + blanks + "\n" + nuls + "\n" + blanks + "43" + blanks + "44\n" + nuls + "\n" +
                             "00000000: 4546  EF\n";
    for (const char* from : {"hex", "auto"}) {
        SCOPED_TRACE(from);
        ReadOptions options;
        options.from = from;
        const test::ReadingStop stop = test::readToTheStop(text, options, 65536);
        // The xxd line after plain hex is no plain hex.
        ASSERT_TRUE(stop.error);
        EXPECT_EQ(stop.error->line(), 6u) << stop.error->what();
        EXPECT_EQ(stop.bytes, (std::vector<std::uint8_t>{0x41, 0x42, 0x43, 0x44}));
    }
}

TEST(DumpReader, AmbiguousGroupsAskForTheByteOrder)
{
    const test::ReadingStop stop = test::readToTheStop("00000000: 01020304 05060708\n00000008: 090a0b0c\n", {});
    ASSERT_TRUE(stop.error);
    const std::string message = stop.error->what();
    EXPECT_NE(message.find("xxd -e"), std::string::npos) << message;
    EXPECT_EQ(stop.error->remedy(), DumpRemedy::ChooseByteOrder);
}

TEST(DumpReader, ANamedFormatThatReadsNoLineSaysSo)
{
    ReadOptions options;
    options.from = "gdb";
    const test::ReadingStop stop = test::readToTheStop("some words\n", options);
    ASSERT_TRUE(stop.error);
    EXPECT_EQ(stop.error->remedy(), DumpRemedy::DetectTheFormat) << stop.error->what();
}

// What a message quotes of the text shows every byte: a byte that is no
// UTF-8 or a control character as \xFF, a character that shows as a blank
// or as nothing as U+00A0. The message is the reading's error, or its first
// warning.
struct MessageCase {
    const char* name;
    std::string_view text;
    const char* from;
    bool strict;
    std::string_view message;
    std::uint64_t line;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class MessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageTest, SaysWhatTheTextHolds)
{
    const MessageCase& c = GetParam();
    ReadOptions options;
    options.from = c.from;
    options.strict = c.strict;
    std::vector<DumpWarning> warnings;
    ByteCollector out;
    try {
        readDump(c.text, options, out, [&](const DumpWarning& warning) { warnings.push_back(warning); });
        ASSERT_FALSE(warnings.empty()) << "read without a word";
        EXPECT_EQ(warnings.front().message, c.message);
        EXPECT_EQ(warnings.front().line, c.line);
    } catch (const DumpError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
        EXPECT_EQ(error.line(), c.line);
    }
}

const MessageCase kMessageCases[] = {
    {"no_utf8_and_invisible_characters", "hello\xFF\xC2\xA0world\x01\xE2\x80\x8B!\n", "auto", false,
     "no dump format known here reads this text: 'hello\\xFFU+00A0world\\x01U+200B!'", 1},
    // Where nothing reads the text, the format whose shape its first line
    // has says why; where no format's shape fits, nothing is named.
    {"auto_odd_hex_digit", "5\n", "auto", false, "read as hex: odd number of hex digits in '5'", 1},
    {"auto_odd_hex_digit_after_blank_lines", "\n\nABC\n", "auto", false, "read as hex: odd number of hex digits in 'ABC'", 3},
    {"auto_hex_bytes_with_a_stray_digit", "55 8B EC 5\n", "auto", false,
     "read as hex: not a line of hex bytes: '5' in '55 8B EC 5' (words of 1 digits)", 1},
    // A record with a wrong checksum is no plain hex: its digits read as hex too.
    {"auto_intel_hex_checksum_wrong", ":0400000011223344B4\n:00000001FF\n", "auto", false,
     "read as Intel HEX: Intel HEX checksum: expected 52, found B4", 1},
    {"auto_s_record_checksum_wrong", "S1070000112233440A\nS9030000FC\n", "auto", false,
     "read as Motorola S-record: S-record checksum: expected 4E, found 0A", 1},
    {"auto_intel_hex_record_cut", ":10000\n", "auto", false,
     "read as Intel HEX: Intel HEX record of an odd count of hex digits (5): a digit is missing", 1},
    {"auto_s_record_cut", "S1130\n", "auto", false,
     "read as Motorola S-record: Motorola S-record record of an odd count of hex digits (3): a digit is missing", 1},
    {"auto_address_word_is_no_hex_byte", "00000000: 5\n", "auto", false,
     "no dump format known here reads this text: '00000000: 5'", 1},
    {"auto_words_not_hex", "55 8b zz\n", "auto", false, "no dump format known here reads this text: '55 8b zz'", 1},
    {"no_break_space_in_the_ascii_column", "00000000: 4142  A\xC2\xA0\n", "xxd", false,
     "the ASCII column shows 'U+00A0' for byte 42 (byte 2 of the line); the byte columns are taken", 1},
    {"latin1_byte_in_the_ascii_column", "00000000: 4142  A\xE9\n", "xxd", false,
     "the ASCII column shows '\\xE9' for byte 42 (byte 2 of the line); the byte columns are taken", 1},
    {"strict_takes_nothing", "00000000: 4142 4344  ABCE\n", "xxd", true,
     "the ASCII column shows 'E' for byte 44 (byte 4 of the line)", 1},
    {"star_names_its_own_line", "00000000: 4142 4344  ABCD\n*\n00000006: 45  E\n", "xxd", false,
     "the line before the '*' on line 2 cannot repeat up to address 00000006: its 4 bytes repeat from address "
     "00000004",
     3},
};

INSTANTIATE_TEST_SUITE_P(Cases, MessageTest, testing::ValuesIn(kMessageCases),
                         hexquill::test::CaseName());

// od -Ad near the top of memory: twenty decimal digits, too many for an
// address of 64 bits in hex.
TEST(DumpReader, OdDecimalAddressesReadAsDecimal)
{
    const std::string text = "18446744073709551552 f2 a5 a0 d9 71 96 69 ae de 47 8d d4 36 b8 ae 4c\n"
                             "18446744073709551568 db a6 70 76 b4 11 17 b4 1b c0 ad d1 8c 27 e2 f8\n"
                             "18446744073709551584\n";
    for (const char* from : {"od", "auto"}) {
        ReadOptions options;
        options.from = from;
        ByteCollector out;
        const DumpSummary summary = readDump(text, options, out);
        EXPECT_EQ(out.bytes.size(), 32u) << from;
        EXPECT_EQ(summary.firstAddress, std::optional<std::uint64_t>(18446744073709551552u)) << from;
    }
}

// Samples of tools that are not Debian packages, each with its bytes in
// plain hex beside it (see samples/README.md).
class SampleTest : public testing::TestWithParam<const char*> {};

TEST_P(SampleTest, ReadsToTheBytesBesideIt)
{
    const std::string base = std::string(HEXQUILL_READER_SAMPLES) + "/" + GetParam();
    const std::string dump = fileText(base + ".txt");
    ASSERT_FALSE(dump.empty()) << base;
    ReadOptions hex;
    hex.from = "hex";
    ByteCollector expected;
    readDump(fileText(base + ".bytes"), hex, expected);
    ASSERT_FALSE(expected.bytes.empty());
    ByteCollector out;
    readDump(dump, {}, out);
    EXPECT_EQ(out.bytes, expected.bytes);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTest,
                         testing::Values("windbg_db", "windbg_dd", "windbg_dq", "windbg_dc", "r2_px", "rizin_px",
                                         "wireshark_copy", "x64dbg_dump", "x32dbg_dump", "ida_hex_view", "format_hex_ps7",
                                         "format_hex_ps51", "powershell_ps1", "nsdata_groups", "nsdata_length",
                                         "r2_pcstar", "r2_pca"),
                         hexquill::test::ValueName());

// Every table of today, made from a dump, reads back to the dump's bytes.
TEST(DumpReader, ReadsBackTheTablesOfToday)
{
    const std::string dump = "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n00401008  6A 00 FF 10              j...\n";
    ByteCollector expected;
    readDump(dump, {}, expected);
    ReadOptions hex;
    hex.from = "hex";
    for (const TableKind kind : {TableKind::Asm, TableKind::Cpp, TableKind::Delphi, TableKind::Vb}) {
        ByteCollector out;
        readDump(convertText(kind, dump), hex, out);
        EXPECT_EQ(out.bytes, expected.bytes) << static_cast<int>(kind);
    }
}

} // namespace
