#include "long_text_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace hexquill::long_text;

// Replacing all of a long text, and what follows, can be taken back step by
// step and made again.
TEST(LongTextDocumentTest, UndoesAndRedoesEveryStepWithItsSelection)
{
    const std::string text = "line 1\r\nline 2\nline 3";
    LongTextDocument document(text, 4);
    document.selectAll();
    document.replaceSelection("Z");
    EXPECT_EQ(document.text(), "Z");
    document.replaceSelection("Y");
    EXPECT_EQ(document.text(), "ZY");
    EXPECT_EQ(document.selection(), (Selection{2, 2}));

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.text(), "Z");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.text(), text);
    EXPECT_EQ(document.selection(), (Selection{0, text.size()})) << "selected all, as before the key";
    EXPECT_FALSE(document.undo());
    EXPECT_EQ(document.rows().rowCount(), TextRows(text, 4).rowCount());

    ASSERT_TRUE(document.redo());
    EXPECT_EQ(document.text(), "Z");
    document.replaceSelection("W");
    EXPECT_FALSE(document.redo()) << "a new edit drops what was undone";
    EXPECT_EQ(document.text(), "ZW");
}

TEST(LongTextDocumentTest, KeepsAtMostTheControlsNumberOfSteps)
{
    LongTextDocument document("", 4);
    for (std::size_t step = 0; step < EditHistory::kMostSteps + 5; ++step)
        document.replaceSelection("x");
    std::size_t undone = 0;
    while (document.undo())
        ++undone;
    EXPECT_EQ(undone, EditHistory::kMostSteps);
    EXPECT_EQ(document.text(), std::string(5, 'x'));
}

struct DeleteCase {
    const char* name;
    std::string text;
    std::size_t caret;
    std::string afterBackward;
    std::string afterForward;
};

class LongTextDeleteTest : public testing::TestWithParam<DeleteCase> {};

// BackSpace and Delete take a whole character, and a CR LF as one.
TEST_P(LongTextDeleteTest, TakesAWholeCharacter)
{
    const DeleteCase& c = GetParam();
    LongTextDocument backward(c.text, 4);
    backward.select({c.caret, c.caret});
    backward.deleteBackward();
    EXPECT_EQ(backward.text(), c.afterBackward);
    LongTextDocument forward(c.text, 4);
    forward.select({c.caret, c.caret});
    forward.deleteForward();
    EXPECT_EQ(forward.text(), c.afterForward);
    ASSERT_TRUE(forward.undo() || c.afterForward == c.text);
    EXPECT_EQ(forward.text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(, LongTextDeleteTest,
    testing::Values(
        DeleteCase{"ascii", "abc", 1, "bc", "ac"},
        DeleteCase{"cr_lf", "a\r\nb", 3, "ab", "a\r\n"},
        DeleteCase{"before_cr_lf", "a\r\nb", 1, "\r\nb", "ab"},
        DeleteCase{"two_bytes", "a\xC3\xA9" "b", 3, "ab", "a\xC3\xA9"},
        DeleteCase{"surrogate_pair", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81", 4, "\xF0\x9F\x98\x81", "\xF0\x9F\x98\x80"},
        DeleteCase{"at_the_start", "ab", 0, "ab", "b"},
        DeleteCase{"at_the_end", "ab", 2, "a", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongTextDocumentTest, ASelectionLiesBetweenCharactersAndInTheText)
{
    LongTextDocument document("a\xC3\xA9\r\nb", 4);
    document.select({2, 100});
    EXPECT_EQ(document.selection(), (Selection{1, 6}));
    document.select({4, 0});
    EXPECT_EQ(document.selection(), (Selection{3, 0})) << "inside a CR LF: at the CR";
    EXPECT_EQ(document.selectedText(), "a\xC3\xA9");
}

} // namespace
