#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "long_text/edit_history.h"
#include "long_text/text_rows.h"

namespace hexquill::long_text {

// A long text as a pane keeps it: the text cut into rows, the selection and
// the edit history, all in bytes of the text. Every change goes through here
// and is one step of the history.
class LongTextDocument {
public:
    LongTextDocument() = default;
    LongTextDocument(std::string text, std::size_t width);

    const TextRows& rows() const { return rows_; }
    const std::string& text() const { return rows_.text(); }
    const Selection& selection() const { return selection_; }
    std::string_view selectedText() const;
    // Clamped to the text, and to the starts of characters.
    void select(Selection selection);
    void selectAll();

    // Puts with in the place of the selection; the caret after it.
    void replaceSelection(std::string_view with);
    // Puts with in the place of the bytes [from, to), with the selection
    // after it.
    void replace(std::size_t from, std::size_t to, std::string_view with, Selection after);
    // BackSpace and Delete at the caret: the character before it or after it
    // (a CR LF is one).
    void deleteBackward();
    void deleteForward();

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // Both give back whether there was a step to take.
    bool undo();
    bool redo();

    void setWidth(std::size_t width) { rows_.setWidth(width); }
    // The starts of the characters before and after the offset.
    std::size_t characterBefore(std::size_t offset) const;
    std::size_t characterAfter(std::size_t offset) const;

private:
    std::size_t characterStart(std::size_t offset) const;
    // Makes the edit again (forward) or takes it back.
    bool take(const TextEdit* edit, bool forward);

    TextRows rows_;
    Selection selection_;
    EditHistory history_;
};

enum class Arrow { Left, Right, Up, Down };

// Where an arrow key without Shift puts the caret while text is selected, as
// in every editor: Left at the selection's start, Right at its end; Up at the
// text's start and Down at its end when the selection reaches there. Nothing
// where the key moves from the caret as it would without a selection.
std::optional<std::size_t> caretAfterArrow(const Selection& selection, std::size_t textSize, Arrow arrow);

} // namespace hexquill::long_text
