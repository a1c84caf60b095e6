#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/line_ends.h"
#include "conversion/line_splitter.h"
#include "conversion/text_pane.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

struct SplitCase {
    const char* name;
    std::string_view text;
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

const SplitCase kSplitCases[] = {
    {"empty", "", {}},
    {"lf", "a\nb\n", {"a", "b"}},
    {"crlf", "a\r\nb\r\n", {"a", "b"}},
    {"lone_cr", "a\rb", {"a", "b"}},
    {"cr_as_last_byte", "a\r", {"a"}},
    {"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}},
    {"lf_cr", "a\n\rb", {"a", "", "b"}},
    {"only_line_ends", "\r\n\r\n\n\r", {"", "", "", ""}},
    {"lines_taken_at_once", "a\na\na\r\na\nb\na\na", {"a", "a", "a", "a", "b", "a", "a"}},
    {"unicode_separators_are_text", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c"}},
};

struct Collected {
    std::vector<std::string> lines;
    void line(std::string_view text) { lines.emplace_back(text); }
};

// Takes the lines "a" ended by LF at the start of a chunk's rest itself, as a
// dump reader's run of lines does.
struct TakesLinesOfA : Collected {
    std::size_t leadingLines(std::string_view text)
    {
        std::size_t at = 0;
        while (text.substr(at).starts_with("a\n")) {
            lines.emplace_back("a");
            at += 2;
        }
        return at;
    }
};

template <class Lines = Collected>
std::vector<std::string> splitInChunks(const std::vector<std::string_view>& chunks,
                                       std::size_t heldAtMost = std::string::npos)
{
    Lines lines;
    LineSplitter splitter(heldAtMost);
    for (const std::string_view chunk : chunks)
        splitter.feed(chunk, lines);
    splitter.finish(lines);
    return lines.lines;
}

class LineSplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitterTest, SplitsLikeThePane)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(splitInChunks({c.text}), c.lines);
    EXPECT_EQ(TextPane::fromText(c.text).lines(), c.lines);
}

// Every place a text can be cut into two chunks, an empty chunk included: a
// CR LF cut in two is still one line end.
TEST_P(LineSplitterTest, GivesTheSameLinesWhereverTheChunksAreCut)
{
    const std::string_view text = GetParam().text;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const std::vector<std::string_view> chunks = {text.substr(0, cut), "", text.substr(cut)};
        EXPECT_EQ(splitInChunks(chunks), GetParam().lines) << "cut at " << cut;
        EXPECT_EQ(splitInChunks<TakesLinesOfA>(chunks), GetParam().lines) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LineSplitterTest, testing::ValuesIn(kSplitCases),
                         hexquill::test::CaseName());

TEST(LineSplitter, KeepsOnlyTheStartOfALongLineThatSpansChunks)
{
    const std::string start(256, 's');
    const std::vector<std::string> lines = splitInChunks({"x\n" + start, std::string(1000, 'e'), "\r\ny"}, 256);
    EXPECT_EQ(lines, (std::vector<std::string>{"x", start, "y"}));
}

// A receiver that reads a line's start as it runs on may take what it read
// from what is held.
TEST(LineSplitter, LetsTheReceiverTakeFromALineThatRunsOn)
{
    struct TakesWholeTens : Collected {
        std::string taken;
        void lineRunsOn(std::string& held)
        {
            const std::size_t tens = held.size() / 10 * 10;
            taken += held.substr(0, tens);
            held.erase(0, tens);
        }
    };
    TakesWholeTens lines;
    LineSplitter splitter;
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz\nnext";
    for (std::size_t at = 0; at < text.size(); at += 7)
        splitter.feed(std::string_view(text).substr(at, 7), lines);
    splitter.finish(lines);
    EXPECT_EQ(lines.taken, "0123456789abcdefghijklmnopqrst");
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"uvwxyz", "next"}));
}

} // namespace

// The vector search for a line's end looks at up to 64 bytes in steps of 16
// before the library search: a LF before, on and after every step's edge,
// with and without another LF behind it, from every start, and texts that end
// inside a step.
TEST(FindLineFeed, FindsTheFirstLineFeedFromAnyStart)
{
    for (std::size_t size = 0; size <= 100; ++size) {
        for (std::size_t lineFeedAt = 0; lineFeedAt <= size; ++lineFeedAt) {
            std::string text(size, 'A');
            text.append(8, '\n'); // past the text: must never be found
            if (lineFeedAt < size) {
                text[lineFeedAt] = '\n';
                if (lineFeedAt + 17 < size)
                    text[lineFeedAt + 17] = '\n';
            }
            const std::string_view view(text.data(), size);
            for (std::size_t from = 0; from <= size + 1; ++from)
                ASSERT_EQ(findLineFeed(view, from), view.find('\n', from))
                    << "size " << size << ", LF at " << lineFeedAt << ", from " << from;
        }
    }
}
