#include "text_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using hexquill::win32::editBetween;
using hexquill::win32::RowSlice;
using hexquill::win32::TextRows;

std::vector<std::wstring> rowTexts(const TextRows& rows)
{
    std::vector<std::wstring> texts;
    for (std::size_t row = 0; row < rows.rowCount(); ++row)
        texts.push_back(rows.text().substr(rows.rowStart(row), rows.rowLength(row)));
    return texts;
}

struct CutCase {
    const char* name;
    std::wstring text;
    std::size_t width;
    std::vector<std::wstring> rows;
};

class TextRowsCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(TextRowsCutTest, CutsLinesIntoRowsOfTheWidth)
{
    const TextRows rows(GetParam().text, GetParam().width);
    EXPECT_EQ(rowTexts(rows), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(, TextRowsCutTest,
    testing::Values(
        CutCase{"empty", L"", 4, {L""}},
        CutCase{"every_line_end", L"ab\r\ncd\ref\ngh", 4, {L"ab", L"cd", L"ef", L"gh"}},
        CutCase{"final_line_end_leaves_an_empty_row", L"ab\r\n", 4, {L"ab", L""}},
        CutCase{"empty_lines", L"\n\r\n\r", 4, {L"", L"", L"", L""}},
        CutCase{"long_line", L"abcdefghij\nk", 4, {L"abcd", L"efgh", L"ij", L"k"}},
        CutCase{"exact_multiple", L"abcdefgh", 4, {L"abcd", L"efgh"}},
        CutCase{"surrogate_pair_kept_whole", L"abc\U0001F600d", 4, {L"abc", L"\U0001F600d"}},
        CutCase{"cr_lf_split_by_nothing", L"abcd\r\nef", 4, {L"abcd", L"ef"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextRowsTest, FindsTheRowOfAnOffsetAndCutsAgainAfterAReplace)
{
    TextRows rows(L"abcdef\r\ngh", 4);
    EXPECT_EQ(rows.rowOf(0), 0u);
    EXPECT_EQ(rows.rowOf(5), 1u);
    EXPECT_EQ(rows.rowOf(6), 1u); // the line end belongs to the row before it
    EXPECT_EQ(rows.rowOf(8), 2u);
    EXPECT_EQ(rows.rowOf(10), 2u);

    rows.replace(2, 8, L"X\n");
    EXPECT_EQ(rows.text(), L"abX\ngh");
    EXPECT_EQ(rowTexts(rows), (std::vector<std::wstring>{L"abX", L"gh"}));
}

// The control holds rows 1 to 3 of "abcdef\r\ngh\nij" cut at 4: "ef" CR "gh" CR "ij".
TEST(RowSliceTest, JoinsItsRowsWithCrAndMapsOffsetsBothWays)
{
    const TextRows rows(L"abcdef\r\ngh\nij", 4);
    const RowSlice slice(rows, 1, 4);
    EXPECT_EQ(slice.controlText(), L"ef\rgh\rij");
    EXPECT_EQ(slice.firstRow(), 1u);
    EXPECT_EQ(slice.endRow(), 4u);

    const std::vector<std::pair<std::size_t, std::size_t>> controlToText{
        {0, 4}, {2, 6}, {3, 8}, {5, 10}, {6, 11}, {8, 13}};
    for (const auto& [control, text] : controlToText) {
        EXPECT_EQ(slice.textOffset(control), text) << "control offset " << control;
        EXPECT_EQ(slice.controlOffset(text), control) << "text offset " << text;
    }
    EXPECT_EQ(slice.rowAt(4), 2u);
    // Outside the rows held: clamped to them; a line end maps to its row's end.
    EXPECT_EQ(slice.controlOffset(1), 0u);
    EXPECT_EQ(slice.controlOffset(7), 2u);
    EXPECT_EQ(slice.controlOffset(100), 8u);
}

TEST(RowSliceTest, ACutInALongLineStandsForNoCharacter)
{
    const TextRows rows(L"abcdefgh", 4);
    const RowSlice slice(rows, 0, 2);
    EXPECT_EQ(slice.controlText(), L"abcd\refgh");
    EXPECT_EQ(slice.textOffset(4), 4u);
    EXPECT_EQ(slice.textOffset(5), 4u);
    EXPECT_EQ(slice.textOffset(9), 8u);
}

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

INSTANTIATE_TEST_SUITE_P(, EditBetweenTest,
    testing::Values(
        EditCase{"none", L"abc", L"abc", 3, 3, L""},
        EditCase{"typed", L"abc", L"abXc", 2, 2, L"X"},
        EditCase{"deleted", L"abc", L"ac", 1, 2, L""},
        EditCase{"replaced", L"abcd", L"aXYd", 1, 3, L"XY"},
        EditCase{"repeat_grows", L"aa", L"aaa", 2, 2, L"a"},
        EditCase{"all_gone", L"abc", L"", 0, 3, L""},
        EditCase{"line_end_typed_at_a_cut", L"ab\rcd", L"ab\r\rcd", 3, 3, L"\r"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
