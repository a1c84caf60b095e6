// A column that shows bytes as themselves or as middle dots, with separators
// between groups: the plan made from a line's column, and where the plain
// reference and the SSSE3 check find a column's end (or that it shows other
// bytes), on the same cases and on random columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "conversion/kernels.h"
#include "conversion/readers/dotted_column.h"
#include "tests/common/test_names.h"

using namespace hexquill::dump;

namespace {

// The three-byte separator placed between groups; its length, 3, is the separator length that the
// plan cases expect and that the expected ends add once per separator.
const std::string kBar = "\xE2\x94\x82";
// The two-byte dot shown for every byte outside 0x20..0x7E; each dot takes two bytes of column, so
// sixteen dots in groups of four end at 32 + 3 * 3 = 41.
const std::string kDot = "\xC2\xB7";

// Builds the column that the checks must accept: a separator before each group but the first, and
// each byte as itself or as kDot. For example, {'a', 0x00, 'b', 'c', 'd'} with group 4 gives "a" +
// kDot + "bc" + separator + "d".
std::string shownDotted(const std::vector<std::uint8_t>& bytes, std::size_t group, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The test i != 0 keeps a separator from leading the column, and no separator follows the
        // last group.
        if (i != 0 && i % group == 0)
            text += separator;
        // Space (0x20) shows as itself; 0x7F and every byte from 0x80 show as the dot.
        text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? std::string(1, static_cast<char>(bytes[i])) : kDot;
    }
    return text;
}

// Mixes printables, controls, 0x7F, space, '~' and high bytes; 0xC2 0xB7 are the bytes of kDot and
// 0xE2 begins kBar, yet each shows as a dot, while the printable '.' shows as itself.
std::vector<std::uint8_t> sixteen() { return {'a', 0x00, 'b', 0x7F, 0x20, 0x7E, 0x1F, 0x80, 0xC2, 0xB7, 'Z', '.', 0xFF, 0xE2, '0', 0x0A}; }

// Nine bytes fill three groups of three, so the last group is not short.
std::vector<std::uint8_t> firstNine()
{
    std::vector<std::uint8_t> bytes = sixteen();
    bytes.resize(9);
    return bytes;
}

// The end, counted from the column's start, that each check must find; -1:
// the column does not show the bytes.
struct EndCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string layout;  // the column of the line the plan is made from
    std::string column;  // the column checked, followed by the rest of its line
    // A long, so -1 and a pointer difference compare directly.
    long end;
};

// Lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Overwrites with.size() bytes in place, so the column keeps its length. For example, at 6 it
// covers the first separator of kShown, which follows 'a', a dot, 'b' and a dot (1 + 2 + 1 + 2
// bytes).
std::string replaced(std::string text, std::size_t at, const std::string& with)
{
    return text.replace(at, with.size(), with);
}

// The column of sixteen() in groups of four, 34 bytes long: groups of 6, 6, 6 and 7 bytes plus
// three separators of 3.
const std::string kShown = shownDotted(sixteen(), 4, kBar);

// The plan comes from the layout, and the column may differ from it. In all_printable, a layout
// holding a dot still plans a column of sixteen 'q's ending at 16 + 3 * 3 = 25. Each failing case
// breaks one dot, one byte or one separator of a column that would otherwise match.
const EndCase kEndCases[] = {
    {"groups_of_four", sixteen(), kShown, kShown + kBar + "\n", static_cast<long>(kShown.size())},
    {"all_printable", std::vector<std::uint8_t>(16, 'q'), std::string(4, 'q') + kBar + kDot + "qqq" + kBar + "qqqq" + kBar + "qqqq",
     shownDotted(std::vector<std::uint8_t>(16, 'q'), 4, kBar) + kBar, 16 + 3 * 3},
    {"all_dots", std::vector<std::uint8_t>(16, 0x01), kShown, shownDotted(std::vector<std::uint8_t>(16, 0x01), 4, kBar) + kBar,
     32 + 3 * 3},
    {"dot_as_full_stop", sixteen(), kShown, kShown.substr(0, 1) + "." + kShown.substr(3), -1},
    {"printable_byte_as_dot", sixteen(), kShown, kDot + kShown.substr(1), -1},
    {"dot_cut_short", {0x01}, kDot, "\xC2", -1},
    {"dot_with_other_second_byte", {0x01}, kDot, "\xC2\xB8", -1},
    {"other_character_in_the_last_group", sixteen(), kShown, replaced(kShown, kShown.size() - 1, "\x81"), -1},
    {"separator_missing", sixteen(), kShown, kShown.substr(0, 6) + kShown.substr(9), -1},
    {"separator_other_character", sixteen(), kShown, replaced(kShown, 6, "\xE2\x94\x83"), -1},
    {"groups_of_three", firstNine(), "abc" + kBar + "def" + kBar + "ghi",
     shownDotted(firstNine(), 3, kBar) + "|",
     static_cast<long>(shownDotted(firstNine(), 3, kBar).size())},
    {"no_separators", {'x', 0x00, 'y'}, "x" + kDot + "y", "x" + kDot + "y" + kBar, 4},
    {"separator_first", {'x', 'y'}, kBar + "xy", kBar + "xy" + kBar, 5},
    {"separator_doubled", {'x', 'y', 'z', 'w', 'v'}, "xyzw" + kBar + kBar + "v", "xyzw" + kBar + kBar + "v|", 11},
    {"separator_doubled_but_one_shown", {'x', 'y', 'z', 'w', 'v'}, "xyzw" + kBar + kBar + "v", "xyzw" + kBar + "v||||||", -1},
};

class DottedColumnEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(DottedColumnEndTest, FindsTheEndOnlyWhereTheColumnShowsTheBytes)
{
    const EndCase& c = GetParam();
    // The plan is made from the layout and the case's byte count, not from the checked column.
    const DottedColumn plan = planDottedColumn(c.layout, kBar, c.bytes.size());
    // An empty plan means the layout was refused; every end case must yield one.
    ASSERT_FALSE(plan.groups.empty());
    // The reads past the bytes and the column find characters that may be anything.
    std::vector<std::uint8_t> bytes = c.bytes;
    bytes.resize(bytes.size() + 16, 0x41);
    std::string text = c.column;
    // The end of the real column before padding. Only the reference takes it as a bound; the SSSE3
    // check takes no end.
    const std::size_t given = text.size();
    // Padding to at least plan.longest + 16 bytes keeps the vector check's reads inside the
    // string, even when the given column is shorter than the plan.
    text.resize(std::max(text.size(), plan.longest) + 16, 'x');
    const auto* column = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* reference = dottedColumnEndReference(column, column + given, bytes.data(), plan);
    // A null result means the column does not show the bytes and becomes -1; otherwise the result
    // is the offset from the column's start.
    EXPECT_EQ(reference == nullptr ? -1 : reference - column, c.end);
#if HEXQUILL_VECTOR_KERNELS
    // The SSSE3 result is checked only for plans marked as fitting it, on a processor that has it;
    // otherwise only the reference runs.
    if (plan.fitsSsse3 && hexquill::Kernels::best().ssse3) {
        const unsigned char* vector = dottedColumnEndSsse3(column, bytes.data(), plan);
        EXPECT_EQ(vector == nullptr ? -1 : vector - column, c.end);
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Columns, DottedColumnEndTest, testing::ValuesIn(kEndCases),
                         hexquill::test::CaseName());

struct PlanCase {
    const char* name;
    std::string column;
    std::string separator;
    std::size_t count;
    std::vector<std::vector<int>> groups; // first byte, bytes, separator length
    bool fitsSsse3;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

const PlanCase kPlanCases[] = {
    {"pwntools_line", kShown, kBar, 16, {{0, 4, 3}, {4, 4, 3}, {8, 4, 3}, {12, 4, 0}}, true},
    {"one_long_run_in_fours", "abcdefghij", kBar, 10, {{0, 4, 0}, {4, 4, 0}, {8, 2, 0}}, true},
    {"separator_after_three", "abc" + kBar + "d", kBar, 4, {{0, 3, 3}, {3, 1, 0}}, false},
    {"more_bytes_than_sixteen", std::string(17, 'a'), kBar, 17, {{0, 4, 0}, {4, 4, 0}, {8, 4, 0}, {12, 4, 0}, {16, 1, 0}}, false},
    {"characters_past_the_bytes_left_to_the_caller", "ab" + kBar + "cd", kBar, 2, {{0, 2, 3}}, false},
    {"fewer_characters_than_bytes", "abc", kBar, 4, {}, false},
    {"separator_that_a_character_could_be", "ab|cd", "|", 4, {}, false},
    {"separator_starting_like_the_dot", "ab" + kDot + "cd", kDot, 4, {}, false},
    {"separator_longer_than_four", "ab\xF0\x9F\x98\x80\x80" "cd", "\xF0\x9F\x98\x80\x80", 4, {}, false},
    {"no_column", "", kBar, 4, {}, false},
};

class DottedColumnPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(DottedColumnPlanTest, CutsTheColumnIntoGroups)
{
    const PlanCase& c = GetParam();
    const DottedColumn plan = planDottedColumn(c.column, c.separator, c.count);
    std::vector<std::vector<int>> groups;
    // Flattens each group to a triple, so the whole plan compares in one assertion.
    for (const DottedGroup& group : plan.groups)
        groups.push_back({group.firstByte, group.bytes, group.separated});
    EXPECT_EQ(groups, c.groups);
    // fitsSsse3 is compared only when a plan was made; refused layouts list false without meaning
    // it.
    if (!groups.empty()) {
        EXPECT_EQ(plan.fitsSsse3, c.fitsSsse3);
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, DottedColumnPlanTest, testing::ValuesIn(kPlanCases),
                         hexquill::test::CaseName());

#if HEXQUILL_VECTOR_KERNELS
TEST(DottedColumn, VectorAndReferenceAgreeOnRandomColumns)
{
    if (!hexquill::Kernels::best().ssse3)
        GTEST_SKIP() << "no SSSE3 on this processor";
    // A fixed seed makes any failing round repeat.
    std::mt19937 random(5);
    // Separators of 3, 3, 1 and 4 bytes, each beginning with a byte of 0x80 or above, so none is a
    // printable character.
    const std::string separators[] = {kBar, "\xE2\x80\xA2", "\x80", "\xF0\x9F\x98\x80"};
    for (int round = 0; round < 3000; ++round) {
        // Counts run from 1 to 16, the most that the plan cases still mark as fitting SSSE3.
        const std::size_t count = 1 + random() % 16;
        const std::string& separator = separators[random() % 4];
        std::vector<std::uint8_t> bytes(count);
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(random() % 3 == 0 ? random() : 0x20 + random() % 0x5F);
        const DottedColumn plan = planDottedColumn(shownDotted(bytes, 4, separator), separator, count);
        // Groups of four, at most sixteen bytes and a separator of at most four bytes must always
        // give a plan that fits.
        ASSERT_TRUE(plan.fitsSsse3);
        // The column of other bytes, or of these with one character changed.
        std::vector<std::uint8_t> shownBytes = bytes;
        // Rounds cycle through three kinds: 0 keeps the shown column, 1 flips a bit of one shown
        // byte, and 2 flips a bit of one character of the text, which may break a dot or a
        // separator.
        if (round % 3 == 1)
            shownBytes[random() % count] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        std::string text = shownDotted(shownBytes, 4, separator);
        if (round % 3 == 2)
            text[random() % text.size()] ^= static_cast<char>(1u << (random() % 8));
        const std::size_t given = text.size();
        // The padding is kDot's second byte, so reads past the column meet a broken dot.
        text.resize(plan.longest + 16, '\xB7');
        bytes.resize(count + 16, 0x01);
        const auto* column = reinterpret_cast<const unsigned char*>(text.data());
        // Both checks must return the same pointer, or both null; on failure the column is
        // printed.
        EXPECT_EQ(dottedColumnEndSsse3(column, bytes.data(), plan),
                  dottedColumnEndReference(column, column + given, bytes.data(), plan))
            << text.substr(0, given);
    }
}
#endif

} // namespace
