/*
 * Tests the row model of a long text. TextRows cuts a UTF-8 text into rows at each line end (CR
 * LF, lone CR or LF) and wherever a line passes the width in UTF-16 code units, never inside a
 * surrogate pair. RowSlice renders a run of rows as the control's UTF-16 text, with one CR at
 * every row end, and maps offsets both ways between that text and the UTF-8 bytes. editBetween and
 * TextChange turn a control text the user changed back into a byte range and the UTF-8 inserted
 * there. The replace tests check that re-cutting only the changed rows gives the same rows as a
 * fresh cut.
 */
#include "long_text/text_rows.h"

#include <gtest/gtest.h>

#include "long_text/control_edit.h"
#include "long_text/row_slice.h"
#include "tests/common/test_names.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// UTF-16 as the control holds it, one code unit a wchar_t on every system.
std::wstring utf16(std::u16string_view units)
{
    // Copies unit by unit with no conversion, so a surrogate pair is never joined into one code
    // point.
    return std::wstring(units.begin(), units.end());
}

using hexquill::long_text::editBetween;
using hexquill::long_text::RowSlice;
using hexquill::long_text::TextChange;
using hexquill::long_text::TextRows;

// Each row's bytes without its line end, since rowLength stops before it; the every_line_end case
// expects "ab", not "ab" with its CR LF.
std::vector<std::string> rowTexts(const TextRows& rows)
{
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < rows.rowCount(); ++row)
        texts.push_back(rows.text().substr(rows.rowStart(row), rows.rowLength(row)));
    return texts;
}

struct CutCase {
    const char* name;
    std::string text; // UTF-8
    std::size_t width; // UTF-16 code units
    std::vector<std::string> rows;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class TextRowsCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(TextRowsCutTest, CutsLinesIntoRowsOfTheWidth)
{
    const TextRows rows(GetParam().text, GetParam().width);
    EXPECT_EQ(rowTexts(rows), GetParam().rows);
}

// A final line end starts an empty last row, and an empty text still has one row. A CR LF right
// after a full row adds no empty row. Five two-byte characters are five units, so they are cut 4 +
// 1.
INSTANTIATE_TEST_SUITE_P(, TextRowsCutTest,
    testing::Values(
        CutCase{"empty", "", 4, {""}},
        CutCase{"every_line_end", "ab\r\ncd\ref\ngh", 4, {"ab", "cd", "ef", "gh"}},
        CutCase{"final_line_end_leaves_an_empty_row", "ab\r\n", 4, {"ab", ""}},
        CutCase{"empty_lines", "\n\r\n\r", 4, {"", "", "", ""}},
        CutCase{"long_line", "abcdefghij\nk", 4, {"abcd", "efgh", "ij", "k"}},
        CutCase{"exact_multiple", "abcdefgh", 4, {"abcd", "efgh"}},
        CutCase{"cr_lf_after_a_full_row", "abcd\r\nef", 4, {"abcd", "ef"}},
        // U+00E9 is two bytes and one code unit; U+1F600 four bytes and a surrogate pair.
        CutCase{"two_byte_characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4,
                {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        CutCase{"surrogate_pair_kept_whole", "abc\xF0\x9F\x98\x80" "d", 4, {"abc", "\xF0\x9F\x98\x80" "d"}}),
    hexquill::test::CaseName());

TEST(TextRowsTest, FindsTheRowOfAnOffsetAndCutsAgainAfterAReplaceOrANewWidth)
{
    // Cut at 4: "abcd" at [0,4), "ef" at [4,6) and "gh" at [8,10), with the CR LF at 6 and 7.
    TextRows rows("abcdef\r\ngh", 4);
    EXPECT_EQ(rows.rowOf(0), 0u);
    EXPECT_EQ(rows.rowOf(5), 1u);
    EXPECT_EQ(rows.rowOf(6), 1u); // the line end belongs to the row before it
    EXPECT_EQ(rows.rowOf(8), 2u);
    // The offset of the text's end, 10, belongs to the last row.
    EXPECT_EQ(rows.rowOf(10), 2u);

    // Bytes 2 to 8, "cdef" and the CR LF, give way to "X\n".
    rows.replace(2, 8, "X\n");
    EXPECT_EQ(rows.text(), "abX\ngh");
    EXPECT_EQ(rowTexts(rows), (std::vector<std::string>{"abX", "gh"}));
    rows.setWidth(2);
    EXPECT_EQ(rowTexts(rows), (std::vector<std::string>{"ab", "X", "gh"}));
    // Row 0 ends where the width cut it, row 1 at a line end and row 2 at the end of the text.
    EXPECT_TRUE(rows.cutAfter(0));
    EXPECT_FALSE(rows.cutAfter(1));
    EXPECT_FALSE(rows.cutAfter(2));
}

// A replace cuts again only the rows it changed, and must come to the rows a
// fresh cut of the whole text makes.
struct ReplaceCase {
    const char* name;
    std::string text;
    std::size_t width;
    std::size_t from;
    std::size_t to;
    std::string with;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class TextRowsReplaceTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(TextRowsReplaceTest, GivesTheRowsOfAFreshCut)
{
    const ReplaceCase& c = GetParam();
    TextRows rows(c.text, c.width);
    rows.replace(c.from, c.to, c.with);
    std::string expected = c.text;
    // std::string::replace takes a count, hence to - from.
    expected.replace(c.from, c.to - c.from, c.with);
    EXPECT_EQ(rows.text(), expected);
    EXPECT_EQ(rowTexts(rows), rowTexts(TextRows(expected, c.width)));
    for (std::size_t row = 0; row < rows.rowCount(); ++row)
        EXPECT_EQ(rows.cutAfter(row), TextRows(expected, c.width).cutAfter(row)) << "row " << row;
}

// In lf_after_a_lone_cr_makes_one_line_end, the new LF joins the CR before it into one CR LF. In
// cr_lf_split, an x between them leaves two line ends.
INSTANTIATE_TEST_SUITE_P(, TextRowsReplaceTest,
    testing::Values(
        ReplaceCase{"typed_in_a_long_line", "abcdefghij\nk", 4, 2, 2, "X"},
        ReplaceCase{"deleted_at_a_cut", "abcdefghij\nk", 4, 3, 4, ""},
        ReplaceCase{"wide_character_moves_the_cut_back", "abc\xC3\xA9" "defg", 4, 1, 1, "\xF0\x9F\x98\x80"},
        ReplaceCase{"narrow_character_lets_the_row_before_grow", "ab\xF0\x9F\x98\x80" "cd", 4, 2, 6, "x"},
        ReplaceCase{"lf_after_a_lone_cr_makes_one_line_end", "ab\rcd\nef", 4, 3, 3, "\n"},
        ReplaceCase{"cr_lf_split", "ab\r\ncd", 4, 3, 3, "x"},
        ReplaceCase{"line_end_removed", "ab\ncd\nef", 4, 2, 3, ""},
        ReplaceCase{"line_end_typed_into_a_cut_line", "abcdefgh\nij", 4, 5, 5, "\r\n"},
        ReplaceCase{"all_replaced", "ab\ncd", 4, 0, 5, "xyz\n"},
        ReplaceCase{"at_the_end", "ab\ncd\n", 4, 6, 6, "e"},
        ReplaceCase{"emptied", "abcdefgh", 4, 0, 8, ""}),
    hexquill::test::CaseName());

// The control holds rows 1 to 3 of "abcdef\r\ngh\nij" cut at 4: "ef" CR "gh" CR "ij".
TEST(RowSliceTest, JoinsItsRowsWithCrAndMapsOffsetsBothWays)
{
    // At width 4 the rows are "abcd" [0,4), "ef" [4,6), "gh" [8,10) and "ij" [11,13). The slice
    // holds rows 1 up to, but not including, 4.
    const TextRows rows("abcdef\r\ngh\nij", 4);
    const RowSlice slice(rows, 1, 4);
    EXPECT_EQ(slice.controlText(), L"ef\rgh\rij");
    EXPECT_EQ(slice.firstRow(), 1u);
    EXPECT_EQ(slice.endRow(), 4u);

    // Each row end in the control (the CR at 2, the CR at 5, and the end at 8) maps to the byte
    // where that row's line end or the text's end starts, and back.
    const std::vector<std::pair<std::size_t, std::size_t>> controlToText{
        {0, 4}, {2, 6}, {3, 8}, {5, 10}, {6, 11}, {8, 13}};
    for (const auto& [control, text] : controlToText) {
        EXPECT_EQ(slice.textOffset(control), text) << "control offset " << control;
        EXPECT_EQ(slice.controlOffset(text), control) << "text offset " << text;
    }
    // Control offset 4 is the 'h' of "gh", in row 2.
    EXPECT_EQ(slice.rowAt(4), 2u);
    // Outside the rows held: clamped to them; a line end maps to its row's end.
    EXPECT_EQ(slice.controlOffset(1), 0u);
    // Byte 7 is the LF inside the CR LF, so it maps to control 2, where row 1 ends.
    EXPECT_EQ(slice.controlOffset(7), 2u);
    EXPECT_EQ(slice.controlOffset(100), 8u);
}

TEST(RowSliceTest, ACutInALongLineStandsForNoCharacter)
{
    const TextRows rows("abcdefgh", 4);
    const RowSlice slice(rows, 0, 2);
    EXPECT_EQ(slice.controlText(), L"abcd\refgh");
    EXPECT_EQ(slice.textOffset(4), 4u);
    // Control 4 is the CR standing for the cut and control 5 is 'e'. Both map to byte 4, since the
    // cut takes up no byte.
    EXPECT_EQ(slice.textOffset(5), 4u);
    EXPECT_EQ(slice.textOffset(9), 8u);
    EXPECT_TRUE(slice.cutAt(4)) << "the paragraph end that stands for the cut";
    EXPECT_FALSE(slice.cutAt(3));
    EXPECT_FALSE(slice.cutAt(9)) << "the end of the slice";
    EXPECT_EQ(slice.textStart(), 0u);
    EXPECT_EQ(slice.textEnd(), 8u);
}

// "a", U+00E9 (2 bytes), U+1F600 (4 bytes, 2 code units), "b".
TEST(RowSliceTest, MapsCodeUnitsToBytesInsideCharactersToTheirStart)
{
    const TextRows rows("a\xC3\xA9\xF0\x9F\x98\x80" "b", 10);
    // Bytes: a at 0, é at 1–2, the four-byte character at 3–6, b at 7. Units: a at 0, é at 1, the
    // pair at 2–3, b at 4.
    const RowSlice slice(rows, 0, 1);
    EXPECT_EQ(slice.controlText(), utf16(u"a\u00E9\U0001F600b"));
    // Control 3 lies inside the pair, so it maps to the pair's first byte, 3.
    const std::vector<std::pair<std::size_t, std::size_t>> controlToText{{0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 7}, {5, 8}};
    for (const auto& [control, text] : controlToText)
        EXPECT_EQ(slice.textOffset(control), text) << "control offset " << control;
    // Bytes inside a character map to the unit where that character starts: byte 2 to unit 1, and
    // byte 5 to unit 2.
    const std::vector<std::pair<std::size_t, std::size_t>> textToControl{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {7, 4}, {8, 5}};
    for (const auto& [text, control] : textToControl)
        EXPECT_EQ(slice.controlOffset(text), control) << "text offset " << text;
}

struct EditCase {
    const char* name;
    std::wstring before;
    std::wstring after;
    std::size_t from;
    std::size_t to;
    std::wstring inserted;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditBetweenTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditBetweenTest, FindsTheReplacedRange)
{
    // The common prefix and suffix are cut off, leaving the replaced range of before and what took
    // its place.
    const auto edit = editBetween(GetParam().before, GetParam().after);
    EXPECT_EQ(edit.from, GetParam().from);
    EXPECT_EQ(edit.to, GetParam().to);
    EXPECT_EQ(edit.inserted, GetParam().inserted);
}

// The prefix is taken first, so repeat_grows puts the insertion at 2 and none gives an empty range
// at the end. A range never splits a surrogate pair, so a change in one unit of a pair widens to
// the whole pair.
INSTANTIATE_TEST_SUITE_P(, EditBetweenTest,
    testing::Values(
        EditCase{"none", L"abc", L"abc", 3, 3, L""},
        EditCase{"typed", L"abc", L"abXc", 2, 2, L"X"},
        EditCase{"deleted", L"abc", L"ac", 1, 2, L""},
        EditCase{"replaced", L"abcd", L"aXYd", 1, 3, L"XY"},
        EditCase{"repeat_grows", L"aa", L"aaa", 2, 2, L"a"},
        EditCase{"all_gone", L"abc", L"", 0, 3, L""},
        EditCase{"line_end_typed_at_a_cut", L"ab\rcd", L"ab\r\rcd", 3, 3, L"\r"},
        EditCase{"pairs_with_one_high_surrogate", utf16(u"a\U0001F600"), utf16(u"a\U0001F601"), 1, 3, utf16(u"\U0001F601")},
        EditCase{"pairs_with_one_low_surrogate", utf16(u"\U0001F600b"), utf16(u"\U00010600b"), 0, 2, utf16(u"\U00010600")}),
    hexquill::test::CaseName());

// A change the user made in the control, seen in the text; places after it
// move with the text behind them.
TEST(TextChangeTest, FindsTheChangeInTheTextAndMapsPlacesAfterIt)
{
    // Bytes: a b CR LF at 0–3, é at 4–5, c 6, d 7, LF 8, e 9, f 10. The control text has one CR
    // for each line end.
    const TextRows rows("ab\r\n\xC3\xA9" "cd\nef", 4);
    const RowSlice slice(rows, 0, rows.rowCount());
    ASSERT_EQ(slice.controlText(), utf16(u"ab\r\u00E9cd\ref"));
    // X and the four-byte character go in after é, at control 4, which is byte 6; that is five
    // bytes inserted.
    const TextChange typed(slice, utf16(u"ab\r\u00E9X\U0001F600cd\ref"));
    EXPECT_EQ(typed.from(), 6u);
    EXPECT_EQ(typed.to(), 6u);
    EXPECT_EQ(typed.inserted(), "X\xF0\x9F\x98\x80");
    EXPECT_EQ(typed.textOffset(4), 6u);
    EXPECT_EQ(typed.textOffset(5), 7u) << "inside what was typed";
    EXPECT_EQ(typed.textOffset(7), 11u) << "behind it";
    // Control 10 is 'e', which was byte 9 and is now 9 + 5 = 14.
    EXPECT_EQ(typed.textOffset(10), 14u) << "on the next line";

    // Deleting the CR at control 2 removes the whole line end that it stood for.
    const TextChange joined(slice, utf16(u"ab\u00E9cd\ref"));
    EXPECT_EQ(joined.from(), 2u);
    EXPECT_EQ(joined.to(), 4u) << "the CR LF the paragraph end stood for";
    EXPECT_TRUE(joined.inserted().empty());
    EXPECT_TRUE(TextChange(slice, slice.controlText()).empty());
}

} // namespace
