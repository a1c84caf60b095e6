#include <gtest/gtest.h>

#include <string>

#include "conversion/line_by_line/conversion_frame.h"
#include "conversion/streaming/stream_converter.h"
#include "tests/common/counted_cpp_table.h"
#include "tests/common/test_names.h"
#include "tests/common/reading_checks.h"

using namespace hexquill;

namespace {

std::string cppTableInPanes(std::string_view input)
{
    TextPane in = TextPane::fromText(input), out, saved;
    std::string tableStr;
    ConversionPanes panes{in, out, saved, tableStr};
    cppTable(panes);
    return out.text();
}

// Dumps of full lines and odd ones, so that both the whole-line and the
// per-pair paths of the C++ writer add to what is kept: runs of pairs that
// fill up and start again, pairs of other lengths among them and last.
std::string dumpOfLines(int lines, int oddEvery, std::string_view oddLine)
{
    std::string dump;
    for (int i = 0; i < lines; ++i)
        dump += i % oddEvery == oddEvery - 1 ? std::string(oddLine) : "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n";
    return dump;
}

struct HeldCase {
    const char* name;
    std::string dump;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

const HeldCase kHeldCases[] = {
    {"short_pair_every_fifth_line", dumpOfLines(600, 5, "00401000  6A 0\n")},
    {"full_lines_only", dumpOfLines(700, 1000, "")},
    {"three_pairs_a_line", dumpOfLines(300, 1, "00401000  6A 00 7F\n")},
    {"runs_of_full_and_single_pairs", dumpOfLines(400, 3, "00401000  6A\n")},
    {"short_pair_last", dumpOfLines(64, 1000, "") + "00401000  6A 0\n"},
    {"two_character_pair_last_after_short", dumpOfLines(64, 1000, "") + "00401000  6A 0\n00401000  C3\n"},
};

class CppStreamTest : public testing::TestWithParam<HeldCase> {};

// The C++ table's pairs kept in growing page memory, and the table written
// through an output block much smaller than it.
TEST_P(CppStreamTest, TableKeptInGrowingPageMemoryIsExact)
{
    const std::string& dump = GetParam().dump;
    const std::string expected = cppTableInPanes(dump);
    const StreamSettings small{.outputBlockBytes = 1024, .pageStepBytes = 4096};
    for (const bool sizeKnown : {false, true}) {
        StringSink sink;
        StreamConverter converter(TableKind::Cpp, sink, small);
        if (sizeKnown)
            converter.expectInputSize(dump.size());
        test::feedInPieces(converter, dump, 100);
        converter.finish();
        EXPECT_EQ(sink.text, expected) << "size known: " << sizeKnown;
    }
    EXPECT_EQ(convertText(TableKind::Cpp, dump), expected);
    EXPECT_EQ(countedCppTable(dump, small), expected);
}

INSTANTIATE_TEST_SUITE_P(Dumps, CppStreamTest, testing::ValuesIn(kHeldCases),
                         hexquill::test::CaseName());

struct ChangeCase {
    const char* name;
    std::string_view counted;  // the input as it was counted
    std::string_view streamed; // the input as it was read the second time
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const ChangeCase kChangeCases[] = {
    {"a_byte_more", "00401000  55 8B\n", "00401000  55 8B EC\n"},
    {"a_byte_fewer", "00401000  55 8B EC\n", "00401000  55 8B\n"},
    {"a_full_line_more", "00401000  55\n",
     "00401000  55\n00401000  55 8B EC 83 C4 F0 B8 00  U.......\n00401000  55 8B EC 83 C4 F0 B8 00  U.......\n"},
    {"bytes_where_none_were", "", "00401000  55\n"},
    {"none_where_bytes_were", "00401000  55\n", ""},
};

class InputChangedTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(InputChangedTest, DifferentCountTheSecondTimeIsAnError)
{
    TableByteCounter counter;
    counter.feed(GetParam().counted);
    StringSink sink;
    StreamConverter converter(TableKind::Cpp, sink);
    converter.expectByteCount(counter.finish());
    EXPECT_THROW(
        {
            converter.feed(GetParam().streamed);
            converter.finish();
        },
        InputChanged);
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputChangedTest, testing::ValuesIn(kChangeCases),
                         hexquill::test::CaseName());

TEST(InputChanged, SameCountIsNoError)
{
    StringSink sink;
    StreamConverter converter(TableKind::Cpp, sink);
    converter.expectByteCount(2);
    converter.feed("00401000  AA BB\n");
    converter.finish();
    EXPECT_EQ(sink.text, " BYTE table[2] = {0xAA,0xBB}");
}

} // namespace
