#include "win32/long_text_view.h"

#include <windowsx.h>

#include <algorithm>

#include "conversion/utf8_text.h"
#include "win32/pane_keys.h"
#include "win32/rich_edit_control.h"

namespace hexquill::win32 {

namespace {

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
