#include "win32/long_text_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "conversion/line_ends.h"
#include "conversion/utf8_text.h"
#include "long_text/control_edit.h"
#include "long_text/view_rows.h"
#include "win32/pane_keys.h"
#include "win32/rich_edit_control.h"

namespace hexquill::win32 {

using long_text::Selection;

namespace {

// Repeats the last move of a drag while the mouse rests beyond the text area.
constexpr UINT_PTR kDragTimer = 0x4851;
constexpr UINT kDragRepeatMs = 50;

bool movesView(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
    case WM_LBUTTONUP:
    case WM_VSCROLL:
    case EM_SCROLLCARET:
    case EM_LINESCROLL:
        return true;
    default:
        return false;
    }
}

bool movesSelection(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case EM_SETSEL:
    case EM_EXSETSEL:
    case EM_REPLACESEL:
        return true;
    default:
        return false;
    }
}

} // namespace

LongTextView::LongTextView(HWND control, HFONT font, std::string text, Selection selection)
    : control_(control), font_(font)
{
    bar_ = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, control_, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    placeBar();
    document_ = long_text::LongTextDocument(std::move(text), textArea(control_, font_).columns);
    document_.select(selection);
    selection_ = document_.selection();
    const std::size_t caretRow = document_.rows().rowOf(selection_.caret);
    const std::size_t screen = screenRows();
    holdRows(caretRow >= screen / 2 ? caretRow - screen / 2 : 0);
}

LongTextView::~LongTextView()
{
    if (IsWindow(bar_))
        DestroyWindow(bar_);
}

LRESULT LongTextView::send(UINT message, WPARAM wParam, LPARAM lParam)
{
    ++busy_;
    const LRESULT result = SendMessageW(control_, message, wParam, lParam);
    --busy_;
    return result;
}

std::size_t LongTextView::screenRows() const
{
    return textArea(control_, font_).rows;
}

void LongTextView::placeBar()
{
    send(EM_SETRECT, 0, 0);
    RECT client;
    GetClientRect(control_, &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(bar_, client.right - width, 0, width, client.bottom, TRUE);
    RECT format;
    send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    format.right = std::min<LONG>(format.right, client.right - width);
    send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
}

// After a change of size: rows as wide as the pane, the same text at the top.
void LongTextView::fitWidth()
{
    takeBack();
    const std::size_t topOffset = document_.rows().rowStart(top_);
    placeBar();
    document_.setWidth(textArea(control_, font_).columns);
    holdRows(document_.rows().rowOf(topOffset));
}

bool LongTextView::unchanged() const
{
    return !controlModified(control_);
}

std::string LongTextView::text() const
{
    if (unchanged())
        return document_.text();
    const long_text::TextChange change(slice_, controlText(control_));
    std::string text = document_.text();
    text.replace(change.from(), change.to() - change.from(), change.inserted());
    return text;
}

std::size_t LongTextView::textOffset(LONG controlOffset) const
{
    const auto offset = static_cast<std::size_t>(std::max<LONG>(controlOffset, 0));
    if (unchanged())
        return slice_.textOffset(offset);
    return long_text::TextChange(slice_, controlText(control_)).textOffset(offset);
}

namespace {

std::optional<long_text::Arrow> arrowOf(WPARAM key)
{
    switch (key) {
    case VK_LEFT: return long_text::Arrow::Left;
    case VK_RIGHT: return long_text::Arrow::Right;
    case VK_UP: return long_text::Arrow::Up;
    case VK_DOWN: return long_text::Arrow::Down;
    default: return std::nullopt;
    }
}

} // namespace

void LongTextView::takeBack()
{
    if (unchanged()) {
        document_.select(selection_);
        return;
    }
    const long_text::TextChange change(slice_, controlText(control_));
    document_.replace(change.from(), change.to(), change.inserted(), selection_);
    exactPaste_ = false;
    holdRows(top_);
}

void LongTextView::afterDocumentChange()
{
    selection_ = document_.selection();
    showCaret();
}

std::string_view LongTextView::selectedText()
{
    takeBack();
    return document_.selectedText();
}

bool LongTextView::wholeSelected()
{
    takeBack();
    return selection_.from() == 0 && selection_.to() == document_.text().size();
}

std::size_t LongTextView::sizeWith(std::string_view with)
{
    takeBack();
    return textSizeAfterReplacing(document_.text(), selection_.from(), selection_.to(), with);
}

void LongTextView::replaceSelection(std::string_view with, bool pastedOverAll)
{
    takeBack();
    document_.replaceSelection(with);
    exactPaste_ = pastedOverAll;
    afterDocumentChange();
}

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
    const CHARRANGE range{static_cast<LONG>(slice_.controlOffset(selection_.from())),
                          static_cast<LONG>(slice_.controlOffset(selection_.to()))};
    send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    shown_ = controlSelection(control_);
    const auto topLine = send(EM_EXLINEFROMCHAR, 0, static_cast<LPARAM>(slice_.controlOffset(rows.rowStart(top))));
    send(EM_LINESCROLL, 0, topLine - send(EM_GETFIRSTVISIBLELINE, 0, 0));
    if (visible) {
        send(WM_SETREDRAW, TRUE, 0);
        InvalidateRect(control_, nullptr, TRUE);
    }
    top_ = shownTop();
    updateBar();
}

void LongTextView::showCaret()
{
    const std::size_t caretRow = document_.rows().rowOf(selection_.caret);
    const std::size_t screen = screenRows();
    const bool shown = caretRow >= top_ && caretRow < top_ + screen;
    holdRows(shown ? top_ : (caretRow >= screen / 2 ? caretRow - screen / 2 : 0));
}

bool LongTextView::caretHeld() const
{
    return selection_.caret >= slice_.textStart() && selection_.caret <= slice_.textEnd();
}

void LongTextView::scrollTo(std::size_t top)
{
    const std::size_t rowCount = document_.rows().rowCount();
    const std::size_t screen = screenRows();
    top = long_text::clampedTop(top, rowCount, screen);
    if (!long_text::viewFits({slice_.firstRow(), slice_.endRow()}, top, rowCount, screen)) {
        takeBack();
        holdRows(top);
        return;
    }
    const auto topLine =
        send(EM_EXLINEFROMCHAR, 0, static_cast<LPARAM>(slice_.controlOffset(document_.rows().rowStart(top))));
    send(EM_LINESCROLL, 0, topLine - send(EM_GETFIRSTVISIBLELINE, 0, 0));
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
    if (!long_text::viewFits({slice_.firstRow(), slice_.endRow()}, top, document_.rows().rowCount(), screenRows())) {
        takeBack();
        holdRows(top);
        return;
    }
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

void LongTextView::showSelection()
{
    const auto firstLine = send(EM_GETFIRSTVISIBLELINE, 0, 0);
    const CHARRANGE range{static_cast<LONG>(slice_.controlOffset(selection_.from())),
                          static_cast<LONG>(slice_.controlOffset(selection_.to()))};
    send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    send(EM_LINESCROLL, 0, firstLine - send(EM_GETFIRSTVISIBLELINE, 0, 0));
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
    if (!byMouse && !caretHeld()) {
        const std::size_t caretRow = document_.rows().rowOf(selection_.caret);
        const std::size_t screen = screenRows();
        holdRows(caretRow >= screen / 2 ? caretRow - screen / 2 : 0);
    }
    // The control shows the place it selects: the view goes back where it was,
    // where a click is meant.
    const auto firstLine = send(EM_GETFIRSTVISIBLELINE, 0, 0);
    const auto caret = static_cast<LONG>(slice_.controlOffset(selection_.caret));
    const CHARRANGE range{caret, caret};
    send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    send(EM_LINESCROLL, 0, firstLine - send(EM_GETFIRSTVISIBLELINE, 0, 0));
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

std::optional<LRESULT> LongTextView::before(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        if (!dragging_ || GetCapture() != control_ || !(wParam & MK_LBUTTON))
            return std::nullopt;
        dragTo({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_TIMER:
        // The control's own timers would move its selection beside the drag.
        if (!dragging_)
            return std::nullopt;
        if (wParam == kDragTimer)
            dragTo(dragPoint_);
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        endDrag();
        return std::nullopt;
    case WM_VSCROLL: {
        if (reinterpret_cast<HWND>(lParam) != bar_)
            return std::nullopt;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(bar_, SB_CTL, &info);
        const auto top = static_cast<long long>(top_);
        const auto page = static_cast<long long>(std::max<UINT>(info.nPage, 1));
        long long to = top;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: to = top - 1; break;
        case SB_LINEDOWN: to = top + 1; break;
        case SB_PAGEUP: to = top - page; break;
        case SB_PAGEDOWN: to = top + page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: to = info.nTrackPos; break;
        case SB_TOP: to = 0; break;
        case SB_BOTTOM: to = info.nMax; break;
        default: return 0;
        }
        scrollTo(static_cast<std::size_t>(std::max(to, 0LL)));
        return 0;
    }
    case EM_SETSEL:
    case EM_EXSETSEL: {
        // Selecting from 0 to -1 is selecting all, and keeps the view.
        const auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
        const bool all = message == EM_SETSEL ? wParam == 0 && static_cast<LONG>(lParam) == -1
                                              : range && range->cpMin == 0 && range->cpMax == -1;
        if (!all)
            return std::nullopt;
        takeBack();
        document_.selectAll();
        selection_ = document_.selection();
        showSelection();
        return 0;
    }
    case WM_UNDO:
    case EM_UNDO:
    case EM_REDO:
        takeBack();
        if (message == EM_REDO ? document_.redo() : document_.undo()) {
            exactPaste_ = false;
            afterDocumentChange();
            return TRUE;
        }
        return FALSE;
    case EM_CANUNDO:
        return !unchanged() || document_.canUndo();
    case EM_CANREDO:
        return unchanged() && document_.canRedo();
    case WM_CLEAR:
        replaceSelection({}, false);
        return 0;
    case WM_LBUTTONDOWN:
        endDrag();
        if (wParam & MK_SHIFT)
            startExtending(true);
        return std::nullopt;
    case WM_KEYDOWN:
        switch (paneKeyOf(wParam)) {
        case PaneKey::SelectAll:
            return before(EM_SETSEL, 0, -1);
        case PaneKey::Undo:
            return before(EM_UNDO, 0, 0);
        case PaneKey::Redo:
            return before(EM_REDO, 0, 0);
        case PaneKey::TextStart:
        case PaneKey::TextEnd: {
            takeBack();
            const std::size_t end = paneKeyOf(wParam) == PaneKey::TextEnd ? document_.text().size() : 0;
            selection_ = {shiftKeyDown() ? selection_.anchor : end, end};
            holdRows(end == 0 ? 0 : document_.rows().rowCount());
            return 0;
        }
        default:
            break;
        }
        if (isCaretKey(wParam) && shiftKeyDown()) {
            startExtending(false);
            return std::nullopt;
        }
        if (const std::optional<long_text::Arrow> arrow = arrowOf(wParam);
            arrow && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
            // The control holds only some rows of a selection: it would put the
            // caret at the end of the rows it holds, not of the selection.
            if (const std::optional<std::size_t> caret =
                    long_text::caretAfterArrow(selection_, document_.text().size(), *arrow)) {
                takeBack();
                selection_ = {*caret, *caret};
                if (*caret == 0 || *caret == document_.text().size())
                    holdRows(*caret == 0 ? 0 : document_.rows().rowCount());
                else
                    showCaret();
                return 0;
            }
        }
        if (wParam == VK_RETURN || wParam == VK_BACK || wParam == VK_DELETE) {
            takeBack();
            if (!selection_.empty()) {
                replaceSelection(wParam == VK_RETURN ? "\r" : "", false);
                return 0;
            }
            if (!caretHeld())
                showCaret();
            const CHARRANGE range = controlSelection(control_);
            const auto caret = static_cast<std::size_t>(range.cpMin);
            // A cut of a long line stands for no character: the one beyond it goes.
            if (wParam == VK_BACK && caret > 0 && slice_.cutAt(caret - 1)) {
                document_.select(selection_);
                document_.deleteBackward();
                afterDocumentChange();
                return 0;
            }
            if (wParam == VK_DELETE && slice_.cutAt(caret)) {
                document_.select(selection_);
                document_.deleteForward();
                afterDocumentChange();
                return 0;
            }
        }
        return std::nullopt;
    case WM_CHAR:
        if (wParam < L' ' && wParam != L'\t')
            return std::nullopt;
        if (!selection_.empty()) {
            const wchar_t typed = static_cast<wchar_t>(wParam);
            replaceSelection(toUtf8(std::wstring_view(&typed, 1)), false);
            return 0;
        }
        if (!caretHeld()) {
            takeBack();
            showCaret();
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void LongTextView::after(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        fitWidth();
        return;
    }
    if (extendingFrom_ && (message == WM_KEYDOWN || message == WM_LBUTTONDOWN)) {
        finishExtending(message, wParam);
    } else if (movesSelection(message) && (message != WM_MOUSEMOVE || GetCapture() == control_)) {
        const std::size_t caret = selection_.caret;
        const CHARRANGE now = controlSelection(control_);
        followSelection();
        if (message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT) && now.cpMin == now.cpMax &&
            selection_.caret == caret) {
            send(WM_KEYDOWN, wParam, 0);
            followSelection();
        }
    }
    if (message == WM_LBUTTONDOWN && GetCapture() == control_) {
        dragging_ = true;
        dragPoint_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    }
    if (movesView(message))
        follow();
}

} // namespace hexquill::win32
