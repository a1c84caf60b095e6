#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "conversion/streaming/full_line_check.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

struct LineCase {
    const char* name;
    std::string_view line;
    bool full;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Each line one step away from a full dump line, in the address, the byte
// columns or just past them.
const LineCase kLineCases[] = {
    {"full", "00401000  55 8B EC 83 C4 F0 B8 00  U.......", true},
    {"full_without_ascii_column", "00401000  55 8B EC 83 C4 F0 B8 00", true},
    {"anything_in_the_address", "\t\r,zzzzz__6A 00 E8 4F 02 00 00 A3", true},
    {"one_byte_short", "00401000  55 8B EC 83 C4 F0 B8 0", false},
    {"empty", "", false},
    {"seven_bytes", "00401000  55 8B EC 83 C4 F0 B8     U......", false},
    {"blank_in_a_pair", "00401000  55 8B EC 8  C4 F0 B8 00  U.......", false},
    {"blank_in_the_last_pair", "00401000  55 8B EC 83 C4 F0 B8 0   U.......", false},
    {"separator_not_a_blank", "00401000  55 8B EC 83-C4 F0 B8 00  U.......", false},
    {"tab_as_separator", "00401000  55\t8B EC 83 C4 F0 B8 00  U.......", false},
    {"shifted_by_one", "00401000   55 8B EC 83 C4 F0 B8 00  U.......", false},
    {"high_byte_in_the_address", "0040100\xC3\xA9 55 8B EC 83 C4 F0 B8 00", false},
    {"high_byte_as_the_first_column", "00401000  \xC3\xA9 8B EC 83 C4 F0 B8 00  U.......", false},
    {"high_byte_as_the_last_column", "00401000  55 8B EC 83 C4 F0 B8 0\xC3\xA9  U......", false},
    {"high_byte_past_the_columns", "00401000  55 8B EC 83 C4 F0 B8 00  \xC3\xA9.......", true},
    {"no_break_space_as_separator", "00401000  55\xC2\xA0" "8B EC 83 C4 F0 B8 00  U.......", false},
};

class FullLineCheckTest : public testing::TestWithParam<LineCase> {};

TEST_P(FullLineCheckTest, ReferenceCheck)
{
    EXPECT_EQ(isFullDumpLineReference(GetParam().line), GetParam().full);
}

TEST_P(FullLineCheckTest, VectorCheckAgreesWithTheReference)
{
    if (!Kernels::best().sse2)
        GTEST_SKIP() << "no SSE2 kernels in this build";
    EXPECT_EQ(isFullDumpLine(GetParam().line, true), GetParam().full);
}

INSTANTIATE_TEST_SUITE_P(Lines, FullLineCheckTest, testing::ValuesIn(kLineCases),
                         hexquill::test::CaseName());

// Every single byte of a full line replaced by each byte value that matters
// to the checks: the two must agree on all of them.
TEST(FullLineCheck, VectorAndReferenceAgreeOnEveryOneByteChange)
{
    if (!Kernels::best().sse2)
        GTEST_SKIP() << "no SSE2 kernels in this build";
    const std::string full = "00401000  55 8B EC 83 C4 F0 B8 00  U.......";
    for (std::size_t at = 0; at < full.size(); ++at) {
        for (const char byte : {' ', '0', '\t', '\x7F', '\x80', '\xA0', '\xFF'}) {
            std::string line = full;
            line[at] = byte;
            EXPECT_EQ(isFullDumpLine(line, true), isFullDumpLineReference(line))
                << "byte " << static_cast<int>(static_cast<unsigned char>(byte)) << " at " << at;
        }
    }
}

} // namespace

#if HEXQUILL_VECTOR_KERNELS
// A LF or CR at every place of the window, with the other kind behind it or
// none, and a window without either.
TEST(FirstLineEnd, FindsTheFirstLineFeedOrReturnInTheWindow)
{
    for (const char end : {'\n', '\r'}) {
        for (std::size_t at = 0; at <= kLineEndWindow; ++at) {
            std::string window(kLineEndWindow, 'A');
            if (at < kLineEndWindow)
                window[at] = end;
            if (at + 5 < kLineEndWindow)
                window[at + 5] = end == '\n' ? '\r' : '\n';
            EXPECT_EQ(firstLineEndSse2(window.data()), std::min(window.find_first_of("\r\n"), kLineEndWindow))
                << "at " << at;
        }
    }
}
#endif
