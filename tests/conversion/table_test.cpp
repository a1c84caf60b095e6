#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "conversion/kernels.h"
#include "conversion/line_by_line/conversion_frame.h"
#include "conversion/streaming/stream_converter.h"
#include "conversion/writers/byte_writers.h"
#include "tests/common/conversion_cases.h"
#include "tests/common/counted_cpp_table.h"
#include "tests/common/reading_checks.h"
#include "tests/common/test_names.h"
#include "tests/common/trivo_dump.h"

using namespace hexquill;

namespace {

using Entry = void (*)(ConversionPanes&);

Entry entryFor(TableKind kind)
{
    switch (kind) {
    case TableKind::Asm: return &asmTable;
    case TableKind::Cpp: return &cppTable;
    case TableKind::Delphi: return &delphiTable;
    case TableKind::Vb: return &vbTable;
    }
    return nullptr;
}

std::string convertInPanes(Entry entry, std::string_view input)
{
    TextPane in = TextPane::fromText(input), out, saved;
    std::string tableStr;
    ConversionPanes panes{in, out, saved, tableStr};
    entry(panes);
    return out.text();
}

// The ways the case table runs the streaming converter: with the fast paths
// and with only their plain references, and with sizes so small that the
// output blocks overflow and the C++ table's elements go to page memory and
// grow there.
struct StreamPath {
    const char* name;
    StreamSettings settings;
    Kernels kernels;
};

void PrintTo(const StreamPath& c, std::ostream* os) { *os << c.name; }

const StreamPath kStreamPaths[] = {
    {"fast", {}, Kernels::best()},
    {"plain", {}, Kernels::plain()},
    {"small_sizes", {.outputBlockBytes = 16, .pageStepBytes = 64}, Kernels::best()},
    {"small_sizes_plain", {.outputBlockBytes = 16, .pageStepBytes = 64}, Kernels::plain()},
};

const TableKind kKinds[] = {TableKind::Asm, TableKind::Cpp, TableKind::Delphi, TableKind::Vb};

std::string_view expectedTable(const ConversionCase& c, TableKind kind)
{
    switch (kind) {
    case TableKind::Asm: return c.asmTable;
    case TableKind::Cpp: return c.cppTable;
    case TableKind::Delphi: return c.delphiTable;
    case TableKind::Vb: return c.vbTable;
    }
    return {};
}

// Feeds the text in chunks of chunkSize bytes.
std::string convertInChunks(TableKind kind, std::string_view input, const StreamSettings& settings,
                            std::size_t chunkSize)
{
    StringSink sink;
    StreamConverter converter(kind, sink, settings);
    test::feedInPieces(converter, input, chunkSize);
    converter.finish();
    return sink.text;
}

class TableTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(TableTest, PaneConversionsWriteTheExpectedTables)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(convertInPanes(&asmTable, c.input), c.asmTable);
    EXPECT_EQ(convertInPanes(&cppTable, c.input), c.cppTable);
    EXPECT_EQ(convertInPanes(&delphiTable, c.input), c.delphiTable);
    EXPECT_EQ(convertInPanes(&vbTable, c.input), c.vbTable);
}

INSTANTIATE_TEST_SUITE_P(Cases, TableTest, testing::ValuesIn(kConversionCases),
                         hexquill::test::CaseName());

class StreamTableTest : public testing::TestWithParam<std::tuple<ConversionCase, StreamPath>> {};

// Whole, and one byte at a time so that every line and every CR LF is split
// across chunks.
TEST_P(StreamTableTest, StreamConversionsWriteTheSameTables)
{
    const auto& [c, path] = GetParam();
    const ScopedKernels use(path.kernels);
    for (const TableKind kind : kKinds) {
        const int table = static_cast<int>(kind);
        EXPECT_EQ(convertInChunks(kind, c.input, path.settings, c.input.size() + 1), expectedTable(c, kind))
            << "table " << table;
        EXPECT_EQ(convertInChunks(kind, c.input, path.settings, 1), expectedTable(c, kind)) << "table " << table;
    }
    EXPECT_EQ(countedCppTable(c.input, path.settings), c.cppTable);
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamTableTest, testing::Combine(testing::ValuesIn(kConversionCases),
                                                                   testing::ValuesIn(kStreamPaths)),
                         [](const testing::TestParamInfo<std::tuple<ConversionCase, StreamPath>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

std::string hundredByteDump()
{
    std::string dump;
    for (int line = 0; line < 13; ++line) {
        dump += "0040100" + std::to_string(line % 10) + " ";
        for (int b = 0; b < 8 && line * 8 + b < 100; ++b)
            dump += " AB";
        dump += '\n';
    }
    return dump;
}

TEST(TableSize, IsWrittenInFullDecimal)
{
    const std::string cpp = convertInPanes(&cppTable, hundredByteDump());
    EXPECT_TRUE(cpp.starts_with(" BYTE table[100] = {0xAB,0xAB,")) << cpp.substr(0, 40);
    EXPECT_TRUE(cpp.ends_with(",0xAB,0xAB}"));
    EXPECT_EQ(cpp.size(), 17u + 3u + 5u * 100u);

    const std::string delphi = convertInPanes(&delphiTable, hundredByteDump());
    EXPECT_TRUE(delphi.ends_with("\ntable[99] := $AB;\ntable[100] := $AB;\n"));
    EXPECT_EQ(convertText(TableKind::Delphi, hundredByteDump()), delphi);
    EXPECT_EQ(convertText(TableKind::Cpp, hundredByteDump()), cpp);
}

// Byte counts on both sides of each new digit of the Delphi and VB line
// numbers. Every seventh dump line is short, so that numbers go up both by
// whole dump lines and pair by pair across the new digit.
class NumberDigitsTest : public testing::TestWithParam<int> {};

TEST_P(NumberDigitsTest, DelphiAndVbNumbersGrowByADigitAsThePanesWriteThem)
{
    const int bytes = GetParam();
    std::string dump;
    for (int line = 0, written = 0; written < bytes; ++line) {
        const int count = std::min(line % 7 == 6 ? 3 : 8, bytes - written);
        dump += "00401000 ";
        for (int b = 0; b < count; ++b)
            dump += b % 2 ? " C4" : " 5A";
        dump += '\n';
        written += count;
    }
    const std::string last = std::to_string(bytes);
    for (const TableKind kind : {TableKind::Delphi, TableKind::Vb}) {
        SCOPED_TRACE(kind == TableKind::Delphi ? "delphi" : "vb");
        const std::string panes = convertInPanes(entryFor(kind), dump);
        const std::string lastNumber = kind == TableKind::Delphi ? "table[" + last + "] := $" : "table(" + last + ") = &H";
        const std::size_t lastLine = panes.rfind('\n', panes.size() - 2) + 1;
        ASSERT_EQ(panes.compare(lastLine, lastNumber.size(), lastNumber), 0) << panes.substr(lastLine);
        for (const StreamPath& path : kStreamPaths) {
            const ScopedKernels use(path.kernels);
            EXPECT_EQ(convertInChunks(kind, dump, path.settings, 4096), panes) << path.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, NumberDigitsTest, testing::Values(9, 10, 11, 99, 100, 101, 999, 1000, 1001, 10007, 100003),
                         hexquill::test::ValueName());

TEST(TableSize, LineLengthsFollowTheNumberOfDigits)
{
    // A full line gives a db line of 42 characters.
    EXPECT_EQ(convertText(TableKind::Asm, "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n").size(), 42u + 1u);
}

// Lines drawn from the characters that steer the cutting and the walk (blank,
// tab, comma, CR, two-byte characters, a stray byte), some of them laid out
// as full dump lines or short ones with one pair, ending in LF, CR LF or a
// lone CR: the stream and the pane conversions must agree on all.
std::string mixedDump(unsigned seed, int lines)
{
    static const char* const pieces[] = {" ", "A", "0", "f", "\t", ",", "\r", "\xC3\xA9", "\x80", "  ", "\xC2\xA0"};
    std::string text;
    unsigned state = seed;
    const auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    for (int i = 0; i < lines; ++i) {
        const unsigned kind = next(3);
        if (kind == 0) {
            // Its end anywhere from the byte columns' end to past a window of
            // 48 bytes that the vector path looks at for a line's end.
            text += "00401000  55 8B EC 83 C4 F0 B8 00";
            const unsigned tail = next(4) == 0 ? 0 : next(20);
            for (unsigned c = 0; c < tail; ++c)
                text += pieces[next(std::size(pieces))];
        } else if (kind == 1) {
            // Short enough to share such a window with a full line before it.
            text += "00401008  AB";
        } else {
            const unsigned length = next(45);
            for (unsigned c = 0; c < length; ++c)
                text += pieces[next(std::size(pieces))];
        }
        const unsigned end = next(6);
        text += end == 0 ? "\r\n" : end == 1 ? "\r" : "\n";
    }
    return text;
}

TEST(StreamAgreesWithPanes, OnMixedInput)
{
    for (const StreamPath& path : kStreamPaths) {
        const ScopedKernels use(path.kernels);
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const std::string dump = mixedDump(seed, 60);
            for (const TableKind kind : kKinds) {
                // Chunks that hold many lines, and chunks too short for a window.
                for (const std::size_t chunk : {std::size_t{7}, std::size_t{4096}}) {
                    EXPECT_EQ(convertInChunks(kind, dump, path.settings, chunk), convertInPanes(entryFor(kind), dump))
                        << path.name << ", seed " << seed << ", table " << static_cast<int>(kind) << ", chunks of "
                        << chunk;
                }
            }
            EXPECT_EQ(countedCppTable(dump, path.settings), convertInPanes(&cppTable, dump))
                << path.name << ", seed " << seed;
        }
    }
}

// The four tables as byte writers, for random bytes in random pieces: the
// tables the pane procedure makes of a Trivo dump of the same bytes. The
// lengths cross the ends of dump lines and each new digit of the Delphi and
// VB numbers.
TEST(TableWriters, WriteWhatThePanesMakeOfATrivoDumpOfTheBytes)
{
    std::mt19937 random(20261215);
    std::vector<std::size_t> lengths = {0, 1, 7, 8, 9, 15, 16, 17, 99, 100, 101, 1000, 1001, 10001};
    for (int i = 0; i < 40; ++i)
        lengths.push_back(random() % 200);
    for (const std::size_t length : lengths) {
        std::vector<std::uint8_t> bytes(length);
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        const std::string dump = trivoDumpOf(bytes);
        for (const TableKind kind : kKinds) {
            const std::string_view name = tableWriters()[static_cast<std::size_t>(kind)].name;
            ASSERT_EQ(tableKindFromName(name), kind) << name;
            StringSink sink;
            const std::unique_ptr<ByteReceiver> writer = makeByteWriter(name, {}, sink);
            ASSERT_NE(writer, nullptr) << name;
            for (std::size_t at = 0; at < bytes.size();) {
                const std::size_t piece = std::min<std::size_t>(bytes.size() - at, random() % 20);
                writer->take(std::span(bytes).subspan(at, piece));
                at += piece;
            }
            writer->finish();
            EXPECT_EQ(sink.text, convertInPanes(entryFor(kind), dump)) << name << ", " << length << " bytes";
        }
    }
}

} // namespace
