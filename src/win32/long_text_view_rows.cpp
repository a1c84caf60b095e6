#include "win32/long_text_view.h"

#include <algorithm>

#include "long_text/view_rows.h"
#include "win32/rich_edit_control.h"

namespace hexquill::win32 {

// Gives the control the rows around the view at top.
void LongTextView::holdRows(std::size_t top)
{
    const long_text::TextRows& rows = document_.rows();
    const std::size_t screen = screenRows();
    top = long_text::clampedTop(top, rows.rowCount(), screen);
    const long_text::RowRange held = long_text::rowsToHold(top, rows.rowCount(), screen);
    slice_ = long_text::RowSlice(rows, held.first, held.end);
    // Switching redrawing back on shows a hidden window.
    const bool visible = (GetWindowLongPtrW(control_, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible)
        send(WM_SETREDRAW, FALSE, 0);
    ++busy_;
    streamIn(control_, slice_.controlText(), false);
    --busy_;
    send(EM_SETMODIFY, FALSE, 0);
    send(EM_EMPTYUNDOBUFFER, 0, 0);
    const CHARRANGE range = heldSelection();
    send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    shown_ = controlSelection(control_);
    scrollControlTo(top);
    if (visible) {
        send(WM_SETREDRAW, TRUE, 0);
        InvalidateRect(control_, nullptr, TRUE);
    }
    top_ = shownTop();
    updateBar();
}

bool LongTextView::holdRowsFor(std::size_t top)
{
    if (long_text::viewFits({slice_.firstRow(), slice_.endRow()}, top, document_.rows().rowCount(), screenRows()))
        return false;
    takeBack();
    holdRows(top);
    return true;
}

void LongTextView::scrollControlTo(std::size_t top)
{
    const auto topLine =
        send(EM_EXLINEFROMCHAR, 0, static_cast<LPARAM>(slice_.controlOffset(document_.rows().rowStart(top))));
    send(EM_LINESCROLL, 0, topLine - send(EM_GETFIRSTVISIBLELINE, 0, 0));
}

std::size_t LongTextView::topAroundCaret() const
{
    const std::size_t caretRow = document_.rows().rowOf(selection_.caret);
    const std::size_t screen = screenRows();
    return caretRow >= screen / 2 ? caretRow - screen / 2 : 0;
}

void LongTextView::showCaret()
{
    const std::size_t caretRow = document_.rows().rowOf(selection_.caret);
    const bool shown = caretRow >= top_ && caretRow < top_ + screenRows();
    holdRows(shown ? top_ : topAroundCaret());
}

void LongTextView::scrollTo(std::size_t top)
{
    top = long_text::clampedTop(top, document_.rows().rowCount(), screenRows());
    if (holdRowsFor(top))
        return;
    scrollControlTo(top);
    top_ = shownTop();
    updateBar();
}

// After the control moved its view (keys, wheel, a click), the pane's top row
// and bar follow, and the control gets other rows near the ends of those it
// holds. Not while the control itself selects with the mouse (by words,
// after a double click): new rows would end its selecting.
void LongTextView::follow()
{
    if (GetCapture() == control_ && !dragging_)
        return;
    const std::size_t top = shownTop();
    if (holdRowsFor(top))
        return;
    top_ = top;
    updateBar();
}

std::size_t LongTextView::shownTop()
{
    const auto firstLine = send(EM_GETFIRSTVISIBLELINE, 0, 0);
    const auto firstCharacter = send(EM_LINEINDEX, static_cast<WPARAM>(firstLine), 0);
    return slice_.rowAt(static_cast<std::size_t>(std::max<LRESULT>(firstCharacter, 0)));
}

void LongTextView::updateBar() const
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMax = static_cast<int>(document_.rows().rowCount() - 1);
    info.nPage = static_cast<UINT>(screenRows());
    info.nPos = static_cast<int>(top_);
    SetScrollInfo(bar_, SB_CTL, &info, TRUE);
}

} // namespace hexquill::win32
