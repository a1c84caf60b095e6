#pragma once

#include <windows.h>

#include <richedit.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "long_text/long_text_document.h"
#include "long_text/row_slice.h"

// A long text on a rich edit control: the pane keeps the text (see
// long_text_document.h) and gives the control only the rows around the view,
// one row a paragraph; its own scroll bar, a child of the control, stands for
// the whole text.
//
// Where things live:
// - Scrolling: the bar, and the control's own moves (wheel, keys, clicks),
//   which get the control other rows near the ends of those it holds.
// - Selection: kept in bytes of the text, its anchor included, so it reaches
//   anywhere; the control shows the part of it that it holds. A selection
//   made with Shift starts from the pane's caret, wherever it is. A mouse
//   drag is followed by the view, not the control: past the pane's edge it
//   scrolls the text, getting the control other rows as it goes.
// - Editing: what the user types into the control is put back into the text
//   before the control is given other rows, as one step of the history;
//   replacing a selection, deleting at a cut, undo and redo act on the text.
// - Copying: the pane's selection of the text (see RichPane::copy).
namespace hexquill::win32 {

class LongTextView {
public:
    LongTextView(HWND control, HFONT font, std::string text, long_text::Selection selection);
    ~LongTextView();
    LongTextView(const LongTextView&) = delete;
    LongTextView& operator=(const LongTextView&) = delete;

    HWND bar() const { return bar_; }
    std::size_t topRow() const { return top_; }
    // While the view makes calls on the control itself: they go to the
    // control alone.
    bool busy() const { return busy_ > 0; }

    // The text as it stands, with what the user typed into the control.
    std::string text() const;
    // Whether the text is as last set, unchanged since.
    bool unchanged() const;
    // Whether it is what was pasted over all of it, unchanged since.
    bool exactPaste() const { return exactPaste_ && unchanged(); }
    const std::string& keptText() const { return document_.text(); }

    // The selected text, and whether it is all of the text.
    std::string_view selectedText();
    bool wholeSelected();
    // The size the text would have with with in place of the selection, in
    // UTF-8 bytes with one a line end.
    std::size_t sizeWith(std::string_view with);
    // One step of the history; pastedOverAll keeps the text exactly as pasted.
    void replaceSelection(std::string_view with, bool pastedOverAll);

    // The control's messages, before it and after it: before gives the
    // result of a message the view handled itself.
    std::optional<LRESULT> before(UINT message, WPARAM wParam, LPARAM lParam);
    void after(UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam);
    std::size_t screenRows() const;
    void placeBar();
    void fitWidth();
    // Puts what the user changed in the control back into the text, and
    // gives the control the rows again.
    void takeBack();
    void holdRows(std::size_t top);
    // Gives the control other rows where those it holds do not take the view
    // at top; says whether it did.
    bool holdRowsFor(std::size_t top);
    // Scrolls the control to the row top, one of those it holds.
    void scrollControlTo(std::size_t top);
    // The top row that puts the caret in the middle of the screen.
    std::size_t topAroundCaret() const;
    // Moves the view to the caret when it is not shown.
    void showCaret();
    void scrollTo(std::size_t top);
    void follow();
    std::size_t shownTop();
    void updateBar() const;
    // The control's offset in the text as it stands.
    std::size_t textOffset(LONG controlOffset) const;
    // The part of the selection the control holds, in its offsets.
    CHARRANGE heldSelection() const;
    // Selects in the control, its view kept.
    void selectInControl(CHARRANGE range);
    // Shows the part of the selection the control holds, the view kept.
    void showSelection();
    // The selection after the control moved its own.
    void followSelection();
    void startExtending(bool byMouse);
    void finishExtending(UINT message, WPARAM key);
    bool caretHeld() const;
    void afterDocumentChange();
    // The caret to the place under the mouse, the view scrolled first where
    // the mouse is beyond the top or bottom of the text area.
    void dragTo(POINT point);
    void endDrag();

    // Repeats the last move of a drag while the mouse rests beyond the text area.
    static constexpr UINT_PTR kDragTimer = 0x4851;
    static constexpr UINT kDragRepeatMs = 50;

    HWND control_;
    HFONT font_;
    HWND bar_ = nullptr;
    long_text::LongTextDocument document_;
    long_text::RowSlice slice_;
    // In the text as it stands, while the control holds edits not yet taken back.
    long_text::Selection selection_;
    std::size_t top_ = 0;
    int busy_ = 0;
    bool exactPaste_ = false;
    // The control's selection as the view last set it or saw it.
    CHARRANGE shown_{};
    // Where the control's caret was put before a Shift key or Shift+click.
    std::optional<LONG> extendingFrom_;
    // While the left button, pressed in the pane, selects.
    bool dragging_ = false;
    POINT dragPoint_{};
};

} // namespace hexquill::win32
