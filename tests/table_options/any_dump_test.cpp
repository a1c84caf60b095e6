/*
 * Tests turn known bytes into xxd-style text with xxdDump, then read that text back through
 * dumpBytes and anyDumpTable. The results are compared with the original bytes, or with the table
 * that writer makes when it is fed those bytes directly. The options tests cover the name, bytes
 * per line, hex case, gap joining or filling, byte order, refusal of bad options and the capacity
 * limit. The remaining tests pin the exact wording of readingStatus and dumpErrorText.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>

#include "conversion/writers/byte_writers.h"
#include "table_options/any_dump.h"
#include "tests/common/test_names.h"
#include "tests/common/table_writers.h"

namespace hexquill {

// Lets gtest print a writer by its name. It sits in hexquill, beside ByteWriterInfo, so lookup
// finds it.
void PrintTo(const ByteWriterInfo& writer, std::ostream* out)
{
    *out << writer.name;
}

namespace options {
namespace {

// xxd's default dump of bytes, the address of the first line given.
std::string xxdDump(const std::vector<std::uint8_t>& bytes, std::uint32_t firstAddress = 0)
{
    // Builds lines like "00001000: 0b30 5579 ...  ascii". Each line holds 16 bytes, with a space
    // before every pair of bytes.
    std::string text;
    // Each line's address is firstAddress plus the byte offset. With 0x1000, the second line
    // begins "00001010:", and 100 bytes make 7 lines, the last holding 4 bytes.
    for (std::size_t line = 0; line < bytes.size(); line += 16) {
        // 16 chars hold "%08x:" (9 chars plus the terminator) and "%02x".
        char field[16];
        std::snprintf(field, sizeof field, "%08x:", static_cast<unsigned>(firstAddress + line));
        text += field;
        std::string ascii;
        // All 16 slots are always walked, so a short last line is padded and its text column lines
        // up with the full lines.
        for (std::size_t i = line; i < line + 16; ++i) {
            if (i % 2 == 0)
                text += ' ';
            if (i < bytes.size()) {
                std::snprintf(field, sizeof field, "%02x", bytes[i]);
                text += field;
                // Bytes from 0x20 up to but not including 0x7F show as themselves; every other
                // byte shows as '.'.
                ascii += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '.';
            } else {
                // A missing byte takes the width of two hex digits.
                text += "  ";
            }
        }
        text += "  " + ascii + "\n";
    }
    return text;
}

std::vector<std::uint8_t> sampleBytes(std::size_t count)
{
    // Each byte is i*37+11 truncated to 8 bits, so i=0 gives 0x0b and i=7 gives 270 mod 256 =
    // 0x0e. Because 37 is odd, any 256 consecutive i give every byte value once.
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return bytes;
}

TableOptions hexInput()
{
    // Names hex as the format, so tables read back here are not left to format detection.
    TableOptions options;
    options.reading.from = "hex";
    return options;
}

TEST(DumpBytes, AreTheBytesTheDumpShows)
{
    const std::vector<std::uint8_t> bytes = sampleBytes(100);
    // With 100 bytes starting at 0x1000, the last address is 0x1000 + 99 = 0x1063.
    const DumpBytes read = dumpBytes(xxdDump(bytes, 0x1000), TableOptions{});
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_EQ(read.summary.byteCount, 100u);
    EXPECT_EQ(read.summary.firstAddress, std::optional<std::uint64_t>(0x1000));
    EXPECT_EQ(read.summary.lastAddress, std::optional<std::uint64_t>(0x1063));
    // With no warnings, the status is just the summary's own description.
    EXPECT_EQ(readingStatus(read.summary, read.warnings), read.summary.describe());
}

// Every table the window offers is the writer's table of exactly the dump's
// bytes.
class AnyDumpTables : public testing::TestWithParam<std::string_view> {};

TEST_P(AnyDumpTables, AreTheWritersTableOfTheDumpsBytes)
{
    const std::vector<std::uint8_t> bytes = sampleBytes(300);
    // A capacity of 1 MiB leaves room for every writer's table of 300 bytes.
    const AnyDumpTable table = anyDumpTable(xxdDump(bytes), TableOptions{}, GetParam(), 1u << 20);
    EXPECT_EQ(table.summary.byteCount, 300u);
    StringSink expected;
    // The expected table is made by feeding the same bytes straight to the writer, then calling
    // finish.
    const std::unique_ptr<ByteReceiver> writer = makeByteWriter(GetParam(), WriterOptions{}, expected);
    writer->take(bytes);
    writer->finish();
    EXPECT_EQ(table.table, expected.text);
}

// The tables of plain hex read back as the bytes they hold.
TEST(AnyDumpTable, ReadsBackAsTheDumpsBytes)
{
    const std::vector<std::uint8_t> bytes = sampleBytes(300);
    // These writers' tables must be readable as plain hex and give the 300 bytes back.
    for (const std::string_view writer : {"c", "rust", "python", "hex", "nasm"}) {
        const AnyDumpTable table = anyDumpTable(xxdDump(bytes), TableOptions{}, writer, 1u << 20);
        EXPECT_EQ(dumpBytes(table.table, hexInput()).bytes, bytes) << table.table;
    }
}

// ValueName names each instance after its writer.
INSTANTIATE_TEST_SUITE_P(Writers, AnyDumpTables, testing::ValuesIn(test::tableWriters()), test::ValueName());

TEST(AnyDumpTable, TakesTheNameBytesPerLineAndCase)
{
    TableOptions options;
    options.writing.name = "blob";
    // With 4 per line, the first line ends after 0x12, so the run of five values checked below
    // must not appear.
    options.writing.perLine = 4;
    options.writing.hexCase = HexCase::Lower;
    const std::vector<std::uint8_t> bytes{0xAB, 0xCD, 0xEF, 0x12, 0x34, 0x56};
    const AnyDumpTable table = anyDumpTable(xxdDump(bytes), options, "c", 1u << 20);
    EXPECT_NE(table.table.find("blob"), std::string::npos) << table.table;
    EXPECT_NE(table.table.find("0xab"), std::string::npos) << table.table;
    EXPECT_EQ(table.table.find("0xAB"), std::string::npos) << table.table;
    EXPECT_NE(table.table.find("0xab, 0xcd, 0xef, 0x12,"), std::string::npos) << table.table;
    EXPECT_EQ(table.table.find("0xab, 0xcd, 0xef, 0x12, 0x34"), std::string::npos) << table.table;
}

TEST(AnyDumpTable, StopsAtAGapWithItsLineUnlessTheOptionsJoinOrFill)
{
    const std::string dump = xxdDump(sampleBytes(16), 0) + xxdDump(sampleBytes(16), 0x20);
    try {
        anyDumpTable(dump, TableOptions{}, "c", 1u << 20);
        FAIL() << "no error";
    } catch (const DumpError& error) {
        EXPECT_EQ(error.line(), 2u);
        EXPECT_EQ(dumpErrorText(error), "Line 2: " + std::string(error.what()));
        EXPECT_NE(std::string(error.what()).find("00000010"), std::string::npos) << error.what();
    }
    TableOptions options;
    options.reading.gaps = GapRule::Join;
    // Joining drops the gap and gives 16 + 16 bytes. Filling gives 0x30 bytes, with offsets 16..31
    // set to gapFill.
    EXPECT_EQ(dumpBytes(dump, options).bytes.size(), 32u);
    options.reading.gaps = GapRule::Fill;
    options.reading.gapFill = 0xEE;
    const DumpBytes filled = dumpBytes(dump, options);
    ASSERT_EQ(filled.bytes.size(), 48u);
    EXPECT_EQ(filled.bytes[16], 0xEE);
    EXPECT_EQ(filled.bytes[31], 0xEE);
}

// Groups of four that only the byte order tells apart: the options' byte
// order reads them, as --endian does.
TEST(DumpBytes, TakeTheByteOrderOfTheOptions)
{
    // These groups of four bytes cannot be read without a byte order, so the default options stop.
    const std::string dump = "00000000: 01020304 05060708\n";
    EXPECT_THROW(dumpBytes(dump, TableOptions{}), DumpError);
    TableOptions options;
    options.reading.endian = Endian::Big;
    EXPECT_EQ(dumpBytes(dump, options).bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    options.reading.endian = Endian::Little;
    EXPECT_EQ(dumpBytes(dump, options).bytes, (std::vector<std::uint8_t>{4, 3, 2, 1, 8, 7, 6, 5}));
}

TEST(AnyDumpTable, RefusesOptionsTheWriterRefusesAndUnknownWriters)
{
    TableOptions options;
    // rust refuses the name "9x". The unknown writer "cobol" is refused with the same exception.
    options.writing.name = "9x";
    EXPECT_THROW(anyDumpTable(xxdDump(sampleBytes(4)), options, "rust", 1u << 20), OptionsRefused);
    EXPECT_THROW(anyDumpTable(xxdDump(sampleBytes(4)), TableOptions{}, "cobol", 1u << 20), OptionsRefused);
}

TEST(AnyDumpTable, ATableThatPassesTheCapacityIsRefused)
{
    const std::string dump = xxdDump(sampleBytes(64));
    // The capacity is inclusive: exactly the table's size passes, and one byte less throws
    // TableTooLarge.
    const std::size_t size = anyDumpTable(dump, TableOptions{}, "c", 1u << 20).table.size();
    EXPECT_EQ(anyDumpTable(dump, TableOptions{}, "c", size).table.size(), size);
    EXPECT_THROW(anyDumpTable(dump, TableOptions{}, "c", size - 1), TableTooLarge);
}

// A set of warnings and the text that readingStatus must add after describe().
struct StatusCase {
    const char* name;
    std::vector<DumpWarning> warnings;
    std::string suffix;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class ReadingStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(ReadingStatus, IsTheSummaryAndTheFirstWarning)
{
    DumpSummary summary;
    summary.format = "xxd";
    summary.byteCount = 4096;
    summary.firstAddress = 0x401000;
    summary.lastAddress = 0x401FFF;
    EXPECT_EQ(readingStatus(summary, GetParam().warnings), summary.describe() + GetParam().suffix);
}

const StatusCase kStatusCases[] = {
    {"none", {}, ""},
    {"one_on_a_line", {{3, "'A' in the text column, 42 in the bytes"}},
     "; a warning on line 3: 'A' in the text column, 42 in the bytes"},
    {"two", {{7, "first"}, {9, "second"}}, "; 2 warnings, the first on line 7: first"},
    {"one_of_the_whole_text", {{0, "whole"}}, "; a warning: whole"},
};

INSTANTIATE_TEST_SUITE_P(Warnings, ReadingStatus, testing::ValuesIn(kStatusCases), hexquill::test::CaseName());

// The lines a debugger printed around its dump, which the reading passed
// over, are said after what was read and before the warnings.
TEST(ReadingStatus, SaysWhichLinesWerePassedOver)
{
    // The gdb session holds one line of bytes and three prompt lines, which the reading passes
    // over.
    const std::string gdb = "(gdb) x/3xb &data\n"
                            "0x4020 <data>:\t0x30\t0x31\t0x20\n"
                            "(gdb) info line\n"
                            "(gdb) quit\n";
    const DumpBytes read = dumpBytes(gdb, TableOptions{});
    const std::string status = readingStatus(read.summary, read.warnings);
    EXPECT_TRUE(status.starts_with(read.summary.describe() + "; passed over 3 lines: (gdb) prompts")) << status;

    // The second number of each passed-over group is its count, so 1 + 4 gives "passed over 5
    // lines". The passed-over part comes before the warning.
    DumpSummary summary{"gdb x/xb", 3, std::nullopt, std::nullopt,
                        {{"(gdb) prompts", 1, 1}, {"gdb program messages", 4, 3}}};
    EXPECT_EQ(readingStatus(summary, {{9, "second"}}),
              "Read 3 bytes (gdb x/xb); passed over 5 lines: (gdb) prompts (1), gdb program messages (4); "
              "a warning on line 9: second");
    summary.passedOver = {{"(lldb) prompts", 1, 1}};
    // A count of 1 gives the singular "line".
    EXPECT_EQ(readingStatus(summary, {}), "Read 3 bytes (gdb x/xb); passed over 1 line: (lldb) prompts");
}

TEST(DumpErrorText, NamesTheLineWhenThereIsOne)
{
    EXPECT_EQ(dumpErrorText(DumpError(12, "unreadable byte ??")), "Line 12: unreadable byte ??");
    EXPECT_EQ(dumpErrorText(DumpError(0, "the format is unclear")), "the format is unclear");
}

} // namespace
} // namespace options
} // namespace hexquill
