/*
 * Tests LongTextDocument's undo history, the arrow-key caret rule caretAfterArrow, whole-character
 * deletion and how select snaps offsets. Each replaceSelection is recorded as one step, together
 * with the selection before it and after it. A new edit drops the steps that were undone, and the
 * history is capped both by a count of steps (kMostSteps) and by the bytes it holds (kMostBytes).
 * Documents are built from a text and a row width of 4, then driven through select or selectAll,
 * an edit, and undo or redo.
 */
#include "long_text/long_text_document.h"
#include "tests/common/test_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace hexquill::long_text;

// Replacing all of a long text, and what follows, can be taken back step by
// step and made again.
TEST(LongTextDocumentTest, UndoesAndRedoesEveryStepWithItsSelection)
{
    // 21 bytes holding both a CR LF and a lone LF, so undoing back to this text must restore both
    // line ends byte for byte.
    const std::string text = "line 1\r\nline 2\nline 3";
    LongTextDocument document(text, 4);
    document.selectAll();
    document.replaceSelection("Z");
    EXPECT_EQ(document.text(), "Z");
    document.replaceSelection("Y");
    EXPECT_EQ(document.text(), "ZY");
    // After "Z" replaced the whole text the caret sat at 1, so typing "Y" there leaves "ZY" with
    // an empty selection at 2.
    EXPECT_EQ(document.selection(), (Selection{2, 2}));

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.text(), "Z");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.text(), text);
    EXPECT_EQ(document.selection(), (Selection{0, text.size()})) << "selected all, as before the key";
    EXPECT_FALSE(document.undo());
    // Undo must also bring back the rows, the same number a fresh cut of the first text gives.
    EXPECT_EQ(document.rows().rowCount(), TextRows(text, 4).rowCount());

    ASSERT_TRUE(document.redo());
    EXPECT_EQ(document.text(), "Z");
    // After the redo the caret sits after "Z", so "W" is added after it and replaces nothing.
    document.replaceSelection("W");
    EXPECT_FALSE(document.redo()) << "a new edit drops what was undone";
    EXPECT_EQ(document.text(), "ZW");
}

TEST(LongTextDocumentTest, KeepsAtMostTheControlsNumberOfSteps)
{
    LongTextDocument document("", 4);
    // Each replaceSelection is recorded as its own step, so kMostSteps + 5 edits make five more
    // steps than the history keeps.
    for (std::size_t step = 0; step < EditHistory::kMostSteps + 5; ++step)
        document.replaceSelection("x");
    std::size_t undone = 0;
    while (document.undo())
        ++undone;
    EXPECT_EQ(undone, EditHistory::kMostSteps);
    // The five oldest steps were dropped, so undoing stops with their five characters still in the
    // text.
    EXPECT_EQ(document.text(), std::string(5, 'x'));
}

// Pastes of a large text over all of it: each step holds the text replaced
// and the text pasted. The history keeps the newest steps that fit its size,
// and undoes them in order; the steps beyond are dropped, not kept.
TEST(LongTextDocumentTest, KeepsAtMostItsSizeOfHistory)
{
    // 6 << 20 is 6,291,456 bytes, and each whole-text paste step holds twice that: the text
    // replaced plus the text pasted.
    const std::size_t pasteSize = std::size_t{6} << 20;
    LongTextDocument document(std::string(pasteSize, '0'), 80);
    for (char paste = '1'; paste <= '9'; ++paste) {
        document.selectAll();
        document.replaceSelection(std::string(pasteSize, paste));
    }
    std::string undoneTo;
    std::size_t undone = 0;
    while (document.undo()) {
        ++undone;
        undoneTo = document.text().substr(0, 1);
    }
    // Only the newest steps that fit are kept, and each undo goes back one paste from '9'. If 3
    // fit, the undos end on the paste of '6', which is '9' - 3.
    const std::size_t fits = EditHistory::kMostBytes / (2 * pasteSize);
    EXPECT_EQ(undone, fits);
    EXPECT_EQ(undoneTo, std::string(1, static_cast<char>('9' - fits)));
    while (document.redo()) {
    }
    // Redoing every step that was kept must lead back to the last paste.
    EXPECT_EQ(document.text(), std::string(pasteSize, '9'));
}

TEST(EditHistoryTest, HoldsNoMoreBytesThanItsSizeButAlwaysTheNewestStep)
{
    EditHistory history(100);
    const auto edit = [](std::size_t removed, std::size_t inserted) {
        return TextEdit{0, std::string(removed, 'r'), std::string(inserted, 'i'), {}, {}};
    };
    history.record(edit(30, 10)); // 40
    history.record(edit(20, 20)); // 80
    EXPECT_EQ(history.heldBytes(), 80u);
    history.record(edit(10, 20)); // 110: the first goes
    // After the first 40-byte step goes, 40 + 30 bytes remain.
    EXPECT_EQ(history.heldBytes(), 70u);
    ASSERT_NE(history.undo(), nullptr);
    EXPECT_EQ(history.heldBytes(), 70u) << "an undone step is held to be redone";
    history.record(edit(0, 5)); // drops the step undone
    // The undone 30-byte step is gone and 5 bytes are added: 40 + 5 = 45.
    EXPECT_EQ(history.heldBytes(), 45u);
    history.record(edit(300, 0)); // alone over the size: kept, all before it go
    EXPECT_EQ(history.heldBytes(), 300u);
    ASSERT_NE(history.undo(), nullptr);
    // Only the 300-byte step was left, so a second undo finds nothing.
    EXPECT_EQ(history.undo(), nullptr);
    history.clear();
    EXPECT_EQ(history.heldBytes(), 0u);
}

// After select all, an arrow key without Shift puts the caret at an end of
// the selection, never where the rows the control holds end.
TEST(CaretAfterArrowTest, GoesToTheSelectionsEnds)
{
    const std::size_t size = 1000;
    const struct {
        Selection selection;
        Arrow arrow;
        // nullopt where caretAfterArrow picks no caret for that selection and arrow.
        std::optional<std::size_t> caret;
    } cases[] = {
        {{0, size}, Arrow::Right, size}, {{0, size}, Arrow::Down, size},
        {{0, size}, Arrow::Left, 0},     {{0, size}, Arrow::Up, 0},
        {{size, 0}, Arrow::Right, size}, {{size, 0}, Arrow::Left, 0},
        {{300, 200}, Arrow::Right, 300}, {{300, 200}, Arrow::Left, 200},
        {{200, 300}, Arrow::Up, std::nullopt}, {{200, 300}, Arrow::Down, std::nullopt},
        {{0, 300}, Arrow::Up, 0},        {{300, size}, Arrow::Down, size},
        {{500, 500}, Arrow::Right, std::nullopt}, {{500, 500}, Arrow::Up, std::nullopt},
    };
    // Left and Right go to the lower and the higher end, whichever way the selection runs. Up
    // gives 0 and Down gives the size only when the selection reaches that end of the text. An
    // empty selection gets no caret.
    for (const auto& c : cases)
        EXPECT_EQ(caretAfterArrow(c.selection, size, c.arrow), c.caret)
            << c.selection.anchor << "-" << c.selection.caret << " arrow " << static_cast<int>(c.arrow);
}

struct DeleteCase {
    const char* name;
    std::string text;
    std::size_t caret;
    std::string afterBackward;
    std::string afterForward;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class LongTextDeleteTest : public testing::TestWithParam<DeleteCase> {};

// BackSpace and Delete take a whole character, and a CR LF as one.
TEST_P(LongTextDeleteTest, TakesAWholeCharacter)
{
    const DeleteCase& c = GetParam();
    LongTextDocument backward(c.text, 4);
    // An empty selection at the caret, so each delete acts on the one character beside it.
    backward.select({c.caret, c.caret});
    backward.deleteBackward();
    EXPECT_EQ(backward.text(), c.afterBackward);
    LongTextDocument forward(c.text, 4);
    forward.select({c.caret, c.caret});
    forward.deleteForward();
    EXPECT_EQ(forward.text(), c.afterForward);
    // At an end of the text a delete changes nothing and may record no step, so undo is required
    // only when the text changed. Either way, the text must be the original afterwards.
    ASSERT_TRUE(forward.undo() || c.afterForward == c.text);
    EXPECT_EQ(forward.text(), c.text);
}

// Carets sit after, before and between multi-byte characters and line ends. BackSpace at the start
// and Delete at the end leave the text as it was.
INSTANTIATE_TEST_SUITE_P(, LongTextDeleteTest,
    testing::Values(
        DeleteCase{"ascii", "abc", 1, "bc", "ac"},
        DeleteCase{"cr_lf", "a\r\nb", 3, "ab", "a\r\n"},
        DeleteCase{"before_cr_lf", "a\r\nb", 1, "\r\nb", "ab"},
        DeleteCase{"two_bytes", "a\xC3\xA9" "b", 3, "ab", "a\xC3\xA9"},
        DeleteCase{"surrogate_pair", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81", 4, "\xF0\x9F\x98\x81", "\xF0\x9F\x98\x80"},
        DeleteCase{"at_the_start", "ab", 0, "ab", "b"},
        DeleteCase{"at_the_end", "ab", 2, "a", "ab"}),
    hexquill::test::CaseName());

TEST(LongTextDocumentTest, ASelectionLiesBetweenCharactersAndInTheText)
{
    LongTextDocument document("a\xC3\xA9\r\nb", 4);
    // Offset 2 lies inside the two-byte character at bytes 1 and 2, so the anchor moves back to 1,
    // and 100 is clamped to the text's size, 6.
    document.select({2, 100});
    EXPECT_EQ(document.selection(), (Selection{1, 6}));
    document.select({4, 0});
    EXPECT_EQ(document.selection(), (Selection{3, 0})) << "inside a CR LF: at the CR";
    // selectedText takes the bytes from the lower end to the higher end, 0 to 3, whichever of the
    // two is the anchor.
    EXPECT_EQ(document.selectedText(), "a\xC3\xA9");
}

} // namespace
