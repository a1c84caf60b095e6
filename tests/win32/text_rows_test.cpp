/*
 * Tests `TextRows`, which holds UTF-8 text cut into rows at each line end and wherever a line
 * reaches a width counted in UTF-16 code units. It also tests `RowSlice`, which joins a range of
 * those rows with single CRs into control text and maps offsets between control and text both
 * ways. The UTF-8 and UTF-16 length and prefix helpers are checked as well, along with
 * `editBetween`, which finds the one replaced range between two wide strings. Offsets into the
 * text are bytes, and offsets into the control are code units.
 */
#include "text_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using hexquill::win32::editBetween;
using hexquill::win32::RowSlice;
using hexquill::win32::TextRows;
using hexquill::win32::utf16Length;
using hexquill::win32::utf8Length;
using hexquill::win32::utf8Prefix;

// Each row's text is rebuilt from its byte start and length; line ends belong to no row, so they
// never appear here.
std::vector<std::string> rowTexts(const TextRows& rows)
{
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < rows.rowCount(); ++row)
        texts.push_back(rows.text().substr(rows.rowStart(row), rows.rowLength(row)));
    return texts;
}

// Cuts `text` at `width` and expects `rows` in order.
struct CutCase {
    const char* name;
    std::string text; // UTF-8
    std::size_t width; // UTF-16 code units
    std::vector<std::string> rows;
};

class TextRowsCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(TextRowsCutTest, CutsLinesIntoRowsOfTheWidth)
{
    const TextRows rows(GetParam().text, GetParam().width);
    EXPECT_EQ(rowTexts(rows), GetParam().rows);
}

// Cases: "\r\n", "\r" and "\n" each end a line, empty text still has one row, and a line end right
// after a full row adds no empty row. A pair of code units needing two of the one unit left moves
// whole to the next row.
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
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextRowsTest, FindsTheRowOfAnOffsetAndCutsAgainAfterAReplaceOrANewWidth)
{
    // Rows are "abcd", "ef" at bytes 4 to 6, and "gh" at 8 to 10, with CRLF at 6 and 7.
    TextRows rows("abcdef\r\ngh", 4);
    EXPECT_EQ(rows.rowOf(0), 0u);
    EXPECT_EQ(rows.rowOf(5), 1u);
    EXPECT_EQ(rows.rowOf(6), 1u); // the line end belongs to the row before it
    EXPECT_EQ(rows.rowOf(8), 2u);
    // The text's end offset, 10, belongs to the last row.
    EXPECT_EQ(rows.rowOf(10), 2u);

    // Bytes 2 to 8, "cdef\r\n", become "X\n", and the rows are cut again from the new text.
    rows.replace(2, 8, "X\n");
    EXPECT_EQ(rows.text(), "abX\ngh");
    EXPECT_EQ(rowTexts(rows), (std::vector<std::string>{"abX", "gh"}));
    // At width 2 the first line now splits after "ab".
    rows.setWidth(2);
    EXPECT_EQ(rowTexts(rows), (std::vector<std::string>{"ab", "X", "gh"}));
}

TEST(TextLengthTest, CountsCodeUnitsAndBytes)
{
    // Holds the same four characters as the wide string: 1+2+3+4 = 10 bytes and 1+1+1+2 = 5 code
    // units.
    const std::string utf8 = "a\xC3\xA9\xE2\x80\xA8\xF0\x9F\x98\x80";
    const std::wstring utf16 = L"a\u00E9\u2028\U0001F600";
    EXPECT_EQ(utf16Length(utf8), utf16.size());
    EXPECT_EQ(utf8Length(utf16), utf8.size());
    // A lone surrogate is counted as U+FFFD, three bytes.
    EXPECT_EQ(utf8Length(L"\xD800"), 3u) << "a lone surrogate becomes U+FFFD";
    EXPECT_EQ(utf8Prefix(utf8, 3), "a\xC3\xA9\xE2\x80\xA8");
    // Four code units would end between the halves of the pair, so the prefix stops before it, at
    // the same 6 bytes as three units.
    EXPECT_EQ(utf8Prefix(utf8, 4), "a\xC3\xA9\xE2\x80\xA8") << "never half a surrogate pair";
    EXPECT_EQ(utf8Prefix(utf8, 5), utf8);
}

// The control holds rows 1 to 3 of "abcdef\r\ngh\nij" cut at 4: "ef" CR "gh" CR "ij".
TEST(RowSliceTest, JoinsItsRowsWithCrAndMapsOffsetsBothWays)
{
    // Rows are "abcd", "ef", "gh", "ij"; the slice holds rows 1 to 3, ending before row 4.
    const TextRows rows("abcdef\r\ngh\nij", 4);
    const RowSlice slice(rows, 1, 4);
    EXPECT_EQ(slice.controlText(), L"ef\rgh\rij");
    EXPECT_EQ(slice.firstRow(), 1u);
    EXPECT_EQ(slice.endRow(), 4u);

    // Control 2, the CR after "ef", is text 6, the CRLF; control 3 is text 8, since that CR stands
    // for two bytes; "\n" gives control 5 and text 10, then control 6 and text 11.
    const std::vector<std::pair<std::size_t, std::size_t>> controlToText{
        {0, 4}, {2, 6}, {3, 8}, {5, 10}, {6, 11}, {8, 13}};
    for (const auto& [control, text] : controlToText) {
        EXPECT_EQ(slice.textOffset(control), text) << "control offset " << control;
        EXPECT_EQ(slice.controlOffset(text), control) << "text offset " << text;
    }
    // Control offset 4 lies in "gh", which is row 2 of the whole text.
    EXPECT_EQ(slice.rowAt(4), 2u);
    // Outside the rows held: clamped to them; a line end maps to its row's end.
    EXPECT_EQ(slice.controlOffset(1), 0u);
    EXPECT_EQ(slice.controlOffset(7), 2u);
    EXPECT_EQ(slice.controlOffset(100), 8u);
}

TEST(RowSliceTest, ACutInALongLineStandsForNoCharacter)
{
    const TextRows rows("abcdefgh", 4);
    const RowSlice slice(rows, 0, 2);
    // A cut inside a line is still shown as a CR in the control.
    EXPECT_EQ(slice.controlText(), L"abcd\refgh");
    // Control 4, before the cut's CR, and control 5, after it, both map to text 4; control 9, the
    // end, maps to byte 8.
    EXPECT_EQ(slice.textOffset(4), 4u);
    EXPECT_EQ(slice.textOffset(5), 4u);
    EXPECT_EQ(slice.textOffset(9), 8u);
}

// "a", U+00E9 (2 bytes), U+1F600 (4 bytes, 2 code units), "b".
TEST(RowSliceTest, MapsCodeUnitsToBytesInsideCharactersToTheirStart)
{
    const TextRows rows("a\xC3\xA9\xF0\x9F\x98\x80" "b", 10);
    const RowSlice slice(rows, 0, 1);
    EXPECT_EQ(slice.controlText(), L"a\u00E9\U0001F600b");
    // Control 2 starts the pair at byte 3, and control 3, its second half, maps to the same start;
    // "b" is control 4 and byte 7.
    const std::vector<std::pair<std::size_t, std::size_t>> controlToText{{0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 7}, {5, 8}};
    for (const auto& [control, text] : controlToText)
        EXPECT_EQ(slice.textOffset(control), text) << "control offset " << control;
    // Byte 2, inside U+00E9, maps to control 1; byte 5, inside U+1F600, maps to its start, control
    // 2.
    const std::vector<std::pair<std::size_t, std::size_t>> textToControl{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {7, 4}, {8, 5}};
    for (const auto& [text, control] : textToControl)
        EXPECT_EQ(slice.controlOffset(text), control) << "text offset " << text;
}

// Replacing `before`'s units from `from` up to `to` with `inserted` must give `after`.
struct EditCase {
    const char* name;
    std::wstring before;
    std::wstring after;
    std::size_t from;
    std::size_t to;
    std::wstring inserted;
};

class EditBetweenTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditBetweenTest, FindsTheReplacedRange)
{
    const auto edit = editBetween(GetParam().before, GetParam().after);
    EXPECT_EQ(edit.from, GetParam().from);
    EXPECT_EQ(edit.to, GetParam().to);
    EXPECT_EQ(edit.inserted, GetParam().inserted);
}

// Equal strings give an empty range at the end; a repeated letter is placed after the shared
// prefix, at 2. When only one unit of a surrogate pair differs, the range still covers the whole
// pair.
INSTANTIATE_TEST_SUITE_P(, EditBetweenTest,
    testing::Values(
        EditCase{"none", L"abc", L"abc", 3, 3, L""},
        EditCase{"typed", L"abc", L"abXc", 2, 2, L"X"},
        EditCase{"deleted", L"abc", L"ac", 1, 2, L""},
        EditCase{"replaced", L"abcd", L"aXYd", 1, 3, L"XY"},
        EditCase{"repeat_grows", L"aa", L"aaa", 2, 2, L"a"},
        EditCase{"all_gone", L"abc", L"", 0, 3, L""},
        EditCase{"line_end_typed_at_a_cut", L"ab\rcd", L"ab\r\rcd", 3, 3, L"\r"},
        EditCase{"pairs_with_one_high_surrogate", L"a\U0001F600", L"a\U0001F601", 1, 3, L"\U0001F601"},
        EditCase{"pairs_with_one_low_surrogate", L"\U0001F600b", L"\U00010600b", 0, 2, L"\U00010600"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
