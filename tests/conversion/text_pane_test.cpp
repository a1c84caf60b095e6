/*
 * Checks how the line pane splits text on LF, CR and CR LF, and what lines, count, text and size
 * it then reports. It also checks how putLine, addLine and assign behave at the edges of the line
 * range and of a byte capacity. The split cases run through one parameterised test that compares
 * all four results at once. The other tests each build a pane, change it and check the text it
 * holds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/text_pane.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

// One input text, the lines the pane should split it into, and the LF-only text it should give
// back; name labels the test through PrintTo and CaseName.
struct SplitCase {
    const char* name;
    std::string_view text;
    std::vector<std::string> lines;
    std::string_view textAfter; // the pane's own text: LF line ends
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// CR followed by LF is one line end only when they are adjacent in that order, so "a\r\r\nb" is a
// lone CR, then CR LF, which leaves an empty middle line. A last line without an end keeps having
// none in the text.
const SplitCase kSplitCases[] = {
    {"empty", "", {}, ""},
    {"one_line_with_line_end", "abc\n", {"abc"}, "abc\n"},
    {"one_line_without_line_end", "abc", {"abc"}, "abc"},
    {"crlf", "a\r\nb\r\n", {"a", "b"}, "a\nb\n"},
    {"lone_line_end", "\n", {""}, "\n"},
    {"empty_lines_kept", "a\n\n\nb", {"a", "", "", "b"}, "a\n\n\nb"},
    {"lone_cr", "a\rb\r", {"a", "b"}, "a\nb\n"},
    {"cr_then_crlf_is_two_line_ends", "a\r\r\nb", {"a", "", "b"}, "a\n\nb"},
    {"lf_then_cr_is_two_line_ends", "a\n\rb", {"a", "", "b"}, "a\n\nb"},
    {"unicode_separators_and_no_break_space_are_text", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xC2\xA0",
     {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xC2\xA0"}, "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xC2\xA0"},
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CountsLinesLikeThePane)
{
    const TextPane pane = TextPane::fromText(GetParam().text);
    EXPECT_EQ(pane.lines(), GetParam().lines);
    EXPECT_EQ(pane.count(), static_cast<int>(GetParam().lines.size()));
    EXPECT_EQ(pane.text(), GetParam().textAfter);
    // Size follows the LF-only text, so CR LF input counts one byte less per line: "a\r\nb\r\n"
    // has size 4.
    EXPECT_EQ(pane.size(), GetParam().textAfter.size());
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitTest, testing::ValuesIn(kSplitCases),
                         hexquill::test::CaseName());

TEST(TextPane, PutLineZeroOnEmptyPaneLeavesOneLineWithoutLineEnd)
{
    TextPane pane;
    // On an empty pane, index 0 is accepted and makes one line with no LF after it.
    pane.putLine(0, "only");
    EXPECT_EQ(pane.count(), 1);
    EXPECT_EQ(pane.text(), "only");
    // Adding after it puts the missing line end in first.
    pane.addLine("next");
    EXPECT_EQ(pane.text(), "only\nnext\n");
    EXPECT_EQ(pane.size(), pane.text().size());
}

TEST(TextPane, PutLineOutOfRangeDoesNothing)
{
    TextPane pane = TextPane::fromText("a\nb\n");
    pane.putLine(-1, "x");
    // Index 2 is one past the last of two lines, so putLine neither appends nor changes anything
    // there.
    pane.putLine(2, "x");
    EXPECT_EQ(pane.text(), "a\nb\n");
    pane.putLine(1, "longer");
    EXPECT_EQ(pane.text(), "a\nlonger\n");
    // "a\n" is 2 bytes and "longer\n" is 7, so 9.
    EXPECT_EQ(pane.size(), 9u);
}

TEST(TextPane, AddLineStopsAtCapacityAndKeepsWhatFits)
{
    // Capacity counts bytes including each LF: "1234\n" is 5 and "abcd\n" brings the total to 10.
    TextPane pane(10);
    pane.addLine("1234");   // 5
    pane.addLine("abcd");   // 10: exactly full
    // Even an empty line needs one byte for its LF, so the full pane refuses it and keeps its
    // text.
    EXPECT_THROW(pane.addLine(""), CapacityExceeded);
    EXPECT_EQ(pane.text(), "1234\nabcd\n");
    EXPECT_THROW(pane.addLine("x"), std::length_error);
    EXPECT_EQ(pane.count(), 2);
}

TEST(TextPane, AssignCopiesLinesAndChecksCapacity)
{
    const TextPane source = TextPane::fromText("one\r\ntwo");
    TextPane copy;
    copy.addLine("old");
    copy.assign(source);
    EXPECT_EQ(copy.text(), "one\ntwo\n");

    TextPane small(5);
    // With capacity 5, "one\n" (4 bytes) fits but "two\n" would make 8, so assign throws after the
    // first line and keeps it.
    EXPECT_THROW(small.assign(source), CapacityExceeded);
    EXPECT_EQ(small.text(), "one\n");
}

} // namespace
