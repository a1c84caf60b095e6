// The line ends of a text found from left to right, each search starting
// anywhere past the last: the same as reading the text character by
// character, whatever kinds of line end it mixes and however far apart they lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "conversion/line_ends.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

// The first line end at or after from, character by character.
LineEnd firstEndFrom(std::string_view text, std::size_t from)
{
    for (std::size_t at = from; at < text.size(); ++at)
        if (const std::size_t length = lineEndLength(text, at); length != 0)
            return {at, length};
    return {std::string_view::npos, 0};
}

struct TextCase {
    const char* name;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

const TextCase kTexts[] = {
    {"empty", ""},
    {"no_line_end", "text"},
    {"lf_lines", "a\nbb\nccc\n"},
    {"cr_lf_lines", "a\r\nbb\r\n"},
    {"lone_cr_lines", "a\rbb\r"},
    {"mixed", "a\r\nb\rc\n\r\n\n\r\rd"},
    {"cr_last", "abc\r"},
    {"cr_lf_across_a_search_block", std::string(4095, 'x') + "\r\n" + std::string(10, 'y') + "\n"},
    {"cr_just_past_a_search_block", std::string(4096, 'x') + "\r" + "y\n"},
    {"long_lines_then_cr", repeated(std::string(70, 'z') + "\n", 200) + "tail\r\nend"},
    {"cr_in_a_long_line", std::string(9000, 'x') + "\ry" + std::string(9000, 'x') + "\n"},
    {"many_short_lines_one_cr", repeated("ab\n", 3000) + "cr\r" + repeated("cd\n", 3000)},
};

class LineEndFinderTest : public testing::TestWithParam<TextCase> {};

TEST_P(LineEndFinderTest, FindsEveryLineEndInTurn)
{
    const std::string& text = GetParam().text;
    LineEndFinder ends(text);
    for (std::size_t from = 0;;) {
        const LineEnd found = ends.next(from);
        const LineEnd expected = firstEndFrom(text, from);
        ASSERT_EQ(found.at, expected.at) << "from " << from;
        ASSERT_EQ(found.length, expected.length) << "from " << from;
        if (found.at == std::string_view::npos)
            break;
        from = found.at + found.length;
        if (from == text.size())
            break;
    }
}

// As a dump reader asks: some lines are taken without asking, so a search
// may start anywhere past the last end found.
TEST_P(LineEndFinderTest, FindsTheNextEndFromAnyLaterPlace)
{
    const std::string& text = GetParam().text;
    std::mt19937 random(8);
    for (int round = 0; round < 20; ++round) {
        LineEndFinder ends(text);
        for (std::size_t from = 0; from < text.size(); from += 1 + random() % (round % 2 ? 40 : 6000)) {
            const LineEnd found = ends.next(from);
            const LineEnd expected = firstEndFrom(text, from);
            ASSERT_EQ(found.at, expected.at) << "from " << from;
            ASSERT_EQ(found.length, expected.length) << "from " << from;
        }
    }
}

// A pane's capacity counts each line end once, whatever its kind: a text
// keeps its size when its line ends change kind.
TEST_P(LineEndFinderTest, SizeCountsEachLineEndOnce)
{
    const std::string& text = GetParam().text;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters)
        at += std::max<std::size_t>(lineEndLength(std::string_view(text), at), 1);
    EXPECT_EQ(textSizeWithOneByteLineEnds(text), characters);
}

struct SizeCase {
    std::string_view text;
    std::size_t size;
};

TEST(TextSize, CountsUtf8BytesAndOneForEachLineEnd)
{
    const SizeCase cases[] = {
        {"", 0}, {"ab", 2}, {"a\nb\n", 4}, {"a\r\nb\r\n", 4}, {"a\rb\r", 4}, {"\r\r\n\n", 3}, {"\xC3\xA4\r\n", 3},
    };
    for (const auto& [text, size] : cases)
        EXPECT_EQ(textSizeWithOneByteLineEnds(text), size) << testing::PrintToString(text);
}

// What a paste leaves: the text kept on either side of the selection and the
// pasted text, each line end once. A CR LF the selection cuts in two is two
// line ends, as the pane then holds them.
TEST(TextSize, AfterAPasteOverTheSelection)
{
    struct PasteCase {
        std::string_view text;
        std::size_t from, to;
        std::string_view pasted;
        std::size_t size;
    };
    const PasteCase cases[] = {
        {"", 0, 0, "ab\r\n", 3},
        {"abcd", 1, 3, "\r\n", 3},
        {"a\r\nb", 0, 4, "", 0},
        {"a\r\nb", 2, 2, "x", 5},
        {"a\r\nb\r\n", 1, 3, "\n", 4},
        {"\xC3\xA4\r\n", 2, 2, "\xC3\xA4", 5},
    };
    for (const PasteCase& paste : cases)
        EXPECT_EQ(textSizeAfterReplacing(paste.text, paste.from, paste.to, paste.pasted), paste.size)
            << testing::PrintToString(paste.text) << " " << paste.from << ".." << paste.to;
}

INSTANTIATE_TEST_SUITE_P(Texts, LineEndFinderTest, testing::ValuesIn(kTexts),
                         hexquill::test::CaseName());

} // namespace
