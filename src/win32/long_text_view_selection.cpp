#include "win32/long_text_view.h"

#include <algorithm>

#include "win32/rich_edit_control.h"

namespace hexquill::win32 {

bool LongTextView::caretHeld() const
{
    return selection_.caret >= slice_.textStart() && selection_.caret <= slice_.textEnd();
}

CHARRANGE LongTextView::heldSelection() const
{
    return {static_cast<LONG>(slice_.controlOffset(selection_.from())),
            static_cast<LONG>(slice_.controlOffset(selection_.to()))};
}

void LongTextView::selectInControl(CHARRANGE range)
{
    const auto firstLine = send(EM_GETFIRSTVISIBLELINE, 0, 0);
    send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    send(EM_LINESCROLL, 0, firstLine - send(EM_GETFIRSTVISIBLELINE, 0, 0));
}

void LongTextView::showSelection()
{
    selectInControl(heldSelection());
    shown_ = controlSelection(control_);
}

// The control moved its selection from its own anchor: where that is the
// pane's anchor (or as near to it as the rows held come), the pane's anchor
// stays.
void LongTextView::followSelection()
{
    const CHARRANGE range = controlSelection(control_);
    // What the control shows of a selection beyond its rows is not where the
    // selection is: only a move of the control's own counts.
    if (range.cpMin == shown_.cpMin && range.cpMax == shown_.cpMax)
        return;
    shown_ = range;
    const auto anchor = static_cast<LONG>(slice_.controlOffset(selection_.anchor));
    if (range.cpMin == range.cpMax)
        selection_ = {textOffset(range.cpMin), textOffset(range.cpMin)};
    else if (range.cpMin == anchor)
        selection_.caret = textOffset(range.cpMax);
    else if (range.cpMax == anchor)
        selection_.caret = textOffset(range.cpMin);
    else
        selection_ = {textOffset(range.cpMin), textOffset(range.cpMax)};
}

// A Shift key or Shift+click extends the selection from the pane's caret:
// the control's caret goes there first, and the end it then moves is the
// new caret.
void LongTextView::startExtending(bool byMouse)
{
    takeBack();
    if (!byMouse && !caretHeld())
        holdRows(topAroundCaret());
    // The control shows the place it selects: the view goes back where it was,
    // where a click is meant.
    const auto caret = static_cast<LONG>(slice_.controlOffset(selection_.caret));
    selectInControl({caret, caret});
    extendingFrom_ = caret;
}

void LongTextView::finishExtending(UINT message, WPARAM key)
{
    const LONG from = *extendingFrom_;
    extendingFrom_.reset();
    const auto movedEnd = [&] {
        const CHARRANGE range = controlSelection(control_);
        return range.cpMin == from ? range.cpMax : range.cpMin;
    };
    LONG moved = movedEnd();
    // A cut of a long line is a paragraph end of the control but no
    // character of the text: Left and Right step over it.
    if (message == WM_KEYDOWN && (key == VK_LEFT || key == VK_RIGHT) && moved != from &&
        slice_.textOffset(static_cast<std::size_t>(moved)) == slice_.textOffset(static_cast<std::size_t>(from))) {
        send(WM_KEYDOWN, key, 0);
        moved = movedEnd();
    }
    selection_.caret = textOffset(moved);
    showSelection();
}

void LongTextView::dragTo(POINT point)
{
    dragPoint_ = point;
    RECT area{};
    send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    const int rowHeight = textArea(control_, font_).rowHeight;
    long long rowsBeyond = 0;
    if (point.y < area.top)
        rowsBeyond = -(1 + (area.top - point.y) / rowHeight);
    else if (point.y >= area.bottom)
        rowsBeyond = 1 + (point.y - area.bottom) / rowHeight;
    if (rowsBeyond != 0) {
        scrollTo(static_cast<std::size_t>(std::max(static_cast<long long>(top_) + rowsBeyond, 0LL)));
        SetTimer(control_, kDragTimer, kDragRepeatMs, nullptr);
    } else {
        KillTimer(control_, kDragTimer);
    }
    // The place under the mouse, or the nearest one in the rows shown.
    POINTL inside{std::clamp<LONG>(point.x, area.left, std::max(area.left, area.right - 1)),
                  std::clamp<LONG>(point.y, area.top, std::max(area.top, area.bottom - 1))};
    if (rowsBeyond > 0)
        inside.y = std::max<LONG>(area.top, area.top + static_cast<LONG>(screenRows()) * rowHeight - 1);
    const auto offset = static_cast<LONG>(send(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&inside)));
    selection_.caret = textOffset(offset);
    showSelection();
}

void LongTextView::endDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    KillTimer(control_, kDragTimer);
}

} // namespace hexquill::win32
