/*
 * Checks the text helpers: cutting UTF-8 by characters, plain replacement, decimal numbers,
 * reducing a dump line to its byte columns, and converting between UTF-8 and UTF-16 with their
 * length counts. Malformed UTF-8 comes up again and again. The substring cases count each byte of
 * a bad sequence as one position, and the UTF-16 conversion turns each such byte into its own
 * U+FFFD. Table-driven cases run through parameterised tests named by CaseName.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "conversion/dump_line.h"
#include "conversion/utf8_text.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

// start is 1-based and counts characters, not bytes; count is how many characters to take from
// there.
struct SubstringCase {
    const char* name;
    std::string_view text;
    std::size_t start, count;
    std::string_view expected;
};

void PrintTo(const SubstringCase& c, std::ostream* os) { *os << c.name; }

// A well-formed sequence is one position: in "\xF0\x9F\x98\x80xy" the four bytes are position 1,
// so start 2 and count 2 give "xy". A start past the end gives an empty string, and a count past
// the end stops at the end.
const SubstringCase kSubstringCases[] = {
    {"middle", "abcdef", 2, 3, "bcd"},
    {"count_past_end", "abcdef", 5, 10, "ef"},
    {"start_past_end", "abc", 4, 2, ""},
    {"start_far_past_end", "abc", 40, 2, ""},
    {"empty", "", 1, 5, ""},
    {"two_byte_character_is_one_position", "a\xC3\xA9z", 2, 1, "\xC3\xA9"},
    {"four_byte_character", "\xF0\x9F\x98\x80xy", 2, 2, "xy"},
    {"never_splits_a_character", "\xE2\x82\xAC\xE2\x82\xAC", 2, 1, "\xE2\x82\xAC"},
    {"stray_continuation_byte_is_one_position", "\x80\x80z", 3, 1, "z"},
    {"truncated_sequence_is_bytes", "\xE2\x82z", 3, 1, "z"},
    {"overlong_form_is_bytes", "\xC0\xAFz", 2, 2, "\xAFz"},
};

class SubstringTest : public testing::TestWithParam<SubstringCase> {};

TEST_P(SubstringTest, CutsByCharacters)
{
    const SubstringCase& c = GetParam();
    EXPECT_EQ(substring(c.text, c.start, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SubstringTest, testing::ValuesIn(kSubstringCases),
                         hexquill::test::CaseName());

TEST(ReplaceAll, LeftToRightWithoutOverlapAndNoRescan)
{
    // "aaa" matches "aa" at 0 and the search goes on at index 2, where only "a" is left, giving
    // "ba". The inserted text is never searched again, so replacing x by xx doubles rather than
    // loops, and matching is case-sensitive.
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("a,b,c", ",", "}"), "a}b}c");
    EXPECT_EQ(replaceAll(" , ,", " ,", " "), "  ");
    EXPECT_EQ(replaceAll("xx", "x", "xx"), "xxxx");
    EXPECT_EQ(replaceAll("", " ", ""), "");
    EXPECT_EQ(replaceAll("AB", "ab", "-"), "AB");
}

TEST(Decimal, FullDigitsSignAndZero)
{
    EXPECT_EQ(toDecimal(0), "0");
    EXPECT_EQ(toDecimal(1048576), "1048576");
    EXPECT_EQ(toDecimal(-42), "-42");
    // LLONG_MIN has no positive counterpart in long long, so this checks that the most negative
    // value still prints all 19 digits.
    EXPECT_EQ(toDecimal(LLONG_MIN), "-9223372036854775808");
}

struct NormaliseCase {
    const char* name;
    std::string_view line;
    std::string_view expected;
};

void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }

// The cases show the cut: the first ten characters (the address and two blanks) are dropped, and
// the next 23 are kept, the width of eight pairs with blanks between. Blanks among them are
// removed, while a tab stays. The header line keeps only "Hexdump" because ASCII lies past those
// 23, and the last case shows the ten are counted in characters, not bytes.
const NormaliseCase kNormaliseCases[] = {
    {"full_dump_line", "00401000  6A 00 E8 4F 02 00 00 A3  j..O....", "6A00E84F020000A3"},
    {"single_blank_kept", " ", " "},
    {"blanks_only", "      ", ""},
    {"empty", "", ""},
    {"bare_address", "00401000", ""},
    {"eleven_characters", "00401000  5", "5"},
    {"eleven_characters_last_blank", "00401000   ", ""},
    {"three_bytes_padded", "00401000  6A 00 E8                 j..", "6A00E8"},
    {"three_bytes_ending_early", "00401000  6A 00 E8", "6A00E8"},
    {"ascii_column_closes_in", "00401000  6A 00 E8  j.O", "6A00E8j.O"},
    {"more_than_eight_bytes", "00401000  01 02 03 04 05 06 07 08 09", "0102030405060708"},
    {"header_line", "Address   Hex dump                 ASCII", "Hexdump"},
    {"tab_stays", "00401000  55\t8B", "55\t8B"},
    {"address_counted_in_characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9  55 8B", "558B"},
};

class NormaliseTest : public testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseTest, KeepsTheByteColumnsWithoutBlanks)
{
    EXPECT_EQ(normaliseLine(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, NormaliseTest, testing::ValuesIn(kNormaliseCases),
                         hexquill::test::CaseName());

} // namespace

namespace {

// NBSP, line and paragraph separators, a character outside the BMP.
TEST(Utf16Text, CarriesEveryCharacterBothWaysAndCountsBoth)
{
    // NBSP and the two separators are single UTF-16 units, while U+1F600 becomes the surrogate
    // pair D83D DE00, so 16 UTF-8 bytes give 9 units.
    const std::string utf8 = "a\xC2\xA0" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d\xF0\x9F\x98\x80";
    const std::wstring utf16 = {L'a', 0xA0, L'b', 0x2028, L'c', 0x2029, L'd', 0xD83D, 0xDE00};
    EXPECT_EQ(toUtf16(utf8), utf16);
    EXPECT_EQ(toUtf8(utf16), utf8);
    EXPECT_EQ(utf16Length(utf8), utf16.size());
    EXPECT_EQ(utf8SizeOfUtf16(utf16), utf8.size());
    EXPECT_EQ(toUtf8(std::wstring()), "");
    EXPECT_EQ(toUtf16(""), std::wstring());
}

TEST(Utf16Text, WhatIsNoCharacterBecomesUFFFD)
{
    const std::wstring lone = {L'a', 0xD800, L'b', 0xDC00};
    // A high surrogate with no low one after it, and a lone low surrogate, each become U+FFFD,
    // three UTF-8 bytes, so the size is 1+3+1+3 = 8.
    EXPECT_EQ(toUtf8(lone), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(utf8SizeOfUtf16(lone), 8u);
    // A stray continuation byte, a cut-off sequence, an overlong form.
    const std::string bad = "\x80x\xE2\x82y\xC0\xAF";
    // The truncated two-byte sequence and the overlong pair each give two U+FFFD, one per byte, so
    // there are 7 units in all.
    EXPECT_EQ(toUtf16(bad), (std::wstring{0xFFFD, L'x', 0xFFFD, 0xFFFD, L'y', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(utf16Length(bad), 7u);
}

TEST(Utf8Prefix, EndsBetweenCharacters)
{
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
    // Characters end at byte offsets 1, 3 and 7, and the result is the longest part ending on one
    // of them within the limit: 2 gives "a", 3 to 6 give "a" and the two-byte character, 7 and
    // over give everything.
    EXPECT_EQ(utf8Prefix(text, 0), "");
    EXPECT_EQ(utf8Prefix(text, 2), "a");
    EXPECT_EQ(utf8Prefix(text, 3), "a\xC3\xA9");
    EXPECT_EQ(utf8Prefix(text, 6), "a\xC3\xA9");
    EXPECT_EQ(utf8Prefix(text, 7), text);
    EXPECT_EQ(utf8Prefix(text, 100), text);
}

} // namespace
