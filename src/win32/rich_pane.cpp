#include "win32/rich_pane.h"

#include <commctrl.h>

#include <algorithm>

#include "conversion/line_ends.h"
#include "conversion/utf8_text.h"
#include "form/form_handlers.h"
#include "win32/clipboard.h"
#include "win32/handler_guard.h"
#include "win32/pane_keys.h"
#include "win32/rich_edit_control.h"

namespace hexquill::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

} // namespace

RichPane::RichPane(HWND parent, RECT bounds, const Settings& settings) : settings_(settings)
{
    loadRichEdit();
    createControl(parent, bounds, settings.visible, false);
}

void RichPane::createControl(HWND parent, RECT bounds, bool visible, bool longText)
{
    // A long text has the pane's own bar in place of the control's.
    DWORD style = visible ? WS_VISIBLE : 0;
    if (longText)
        style |= WS_CLIPCHILDREN;
    else if (settings_.verticalBar)
        style |= WS_VSCROLL;
    hwnd_ = createRichEdit(parent, bounds, style, settings_.font, settings_.capacity);
    SetWindowSubclass(hwnd_, subclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void RichPane::replaceControl(bool longText)
{
    const HWND old = hwnd_;
    const HWND parent = GetParent(old);
    RECT bounds;
    GetWindowRect(old, &bounds);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    const bool visible = (GetWindowLongPtrW(old, GWL_STYLE) & WS_VISIBLE) != 0;
    const bool focused = GetFocus() == old || (long_ && GetFocus() == long_->bar());
    long_.reset();
    createControl(parent, bounds, visible, longText);
    SetWindowPos(hwnd_, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DestroyWindow(old);
    if (focused)
        SetFocus(hwnd_);
}

bool RichPane::unchanged() const
{
    return exact_ && !controlModified(hwnd_);
}

std::string RichPane::text() const
{
    if (long_)
        return long_->text();
    if (unchanged())
        return *exact_;
    return toUtf8(controlText(hwnd_));
}

void RichPane::setWholeText(std::wstring_view text)
{
    if (long_ || GetWindowTextLengthW(hwnd_) > 0)
        replaceControl(false);
    streamIn(hwnd_, text, false);
}

void RichPane::setText(std::string_view text)
{
    if (long_ ? long_->unchanged() && long_->keptText() == text : unchanged() && *exact_ == text)
        return;
    exactWasPasted_ = false;
    if (text.size() >= settings_.longTextFrom) {
        exact_.reset();
        showLongText(std::string(text), {});
    } else {
        setWholeText(toUtf16(text));
        exact_ = std::string(text);
    }
    SendMessageW(hwnd_, EM_SETMODIFY, FALSE, 0);
}

// A new long text, with an empty history.
void RichPane::showLongText(std::string text, long_text::Selection selection)
{
    if (long_)
        long_.reset();
    else
        replaceControl(true);
    long_ = std::make_unique<LongTextView>(hwnd_, settings_.font, std::move(text), selection);
}

bool RichPane::wholeContentSelected() const
{
    const CHARRANGE selection = controlSelection(hwnd_);
    return selection.cpMin == 0 &&
           (selection.cpMax == -1 || static_cast<std::size_t>(selection.cpMax) >= controlLength(hwnd_));
}

void RichPane::refuseOverCapacity() const
{
    const HWND focus = GetFocus();
    const bool focused = focus == hwnd_ || (long_ && focus == long_->bar());
    showErrorBox(GetAncestor(hwnd_, GA_ROOT), form::PaneInsertionError().what());
    // The box leaves the focus on the window when it closes.
    if (focused && IsWindow(hwnd_))
        SetFocus(focus == hwnd_ ? hwnd_ : long_->bar());
}

void RichPane::paste()
{
    if (pasteClipboard() && pasted_)
        pasted_();
}

bool RichPane::pasteClipboard()
{
    const std::optional<std::wstring> pasted = clipboardText(hwnd_);
    if (!pasted)
        return false;
    const std::string utf8 = toUtf8(*pasted);
    if (long_) {
        if (long_->sizeWith(utf8) > settings_.capacity) {
            refuseOverCapacity();
            return false;
        }
        const bool whole = long_->wholeSelected();
        long_->replaceSelection(utf8, whole);
        return true;
    }

    const bool whole = wholeContentSelected();
    std::string held;
    long_text::Selection selection;
    if (whole) {
        held = unchanged() ? *exact_ : toUtf8(controlText(hwnd_));
        selection = {0, held.size()};
    } else {
        const std::wstring control = controlText(hwnd_);
        const CHARRANGE range = controlSelection(hwnd_);
        const std::wstring_view view(control);
        held = toUtf8(control);
        selection = {utf8SizeOfUtf16(view.substr(0, static_cast<std::size_t>(range.cpMin))),
                     utf8SizeOfUtf16(view.substr(0, static_cast<std::size_t>(range.cpMax)))};
    }
    if (textSizeAfterReplacing(held, selection.from(), selection.to(), utf8) > settings_.capacity) {
        refuseOverCapacity();
        return false;
    }
    if (held.size() - (selection.to() - selection.from()) + utf8.size() >= settings_.longTextFrom) {
        // A long text from here on: the text before the paste is the first
        // step of its history.
        exact_.reset();
        showLongText(std::move(held), selection);
        long_->replaceSelection(utf8, whole);
        return true;
    }
    if (whole) {
        setWholeText(*pasted);
        exact_ = utf8;
        exactWasPasted_ = true;
        const auto caret = static_cast<LONG>(pasted->size());
        const CHARRANGE range{caret, caret};
        SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        SendMessageW(hwnd_, EM_SETMODIFY, FALSE, 0);
        return true;
    }
    streamIn(hwnd_, *pasted, true);
    exact_.reset();
    return true;
}

bool RichPane::copy()
{
    std::wstring copied;
    if (long_) {
        const bool exact = long_->exactPaste() && long_->wholeSelected();
        const std::string_view selected = long_->selectedText();
        if (selected.empty())
            return false;
        copied = exact ? toUtf16(selected) : withCrLf(toUtf16(selected));
    } else {
        const CHARRANGE range = controlSelection(hwnd_);
        if (range.cpMin == range.cpMax)
            return false;
        if (unchanged() && exactWasPasted_ && !exact_->empty() && wholeContentSelected()) {
            copied = toUtf16(*exact_);
        } else {
            const std::wstring held = controlText(hwnd_);
            const auto from = std::min(static_cast<std::size_t>(range.cpMin), held.size());
            const auto to = range.cpMax < 0 ? held.size() : std::min(static_cast<std::size_t>(range.cpMax), held.size());
            copied = withCrLf(std::wstring_view(held).substr(from, to - from));
        }
    }
    return setClipboardText(hwnd_, copied);
}

void RichPane::cut()
{
    if (!copy())
        return;
    if (long_)
        long_->replaceSelection({}, false);
    else
        SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
}

LRESULT CALLBACK RichPane::subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self)
{
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, subclassProc, kSubclassId);
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    return reinterpret_cast<RichPane*>(self)->handleMessage(hwnd, message, wParam, lParam);
}

LRESULT RichPane::handleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd != hwnd_ || (long_ && long_->busy()))
        return DefSubclassProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PASTE:
        paste();
        return 0;
    case WM_COPY:
        copy();
        return 0;
    case WM_CUT:
        cut();
        return 0;
    case WM_KEYDOWN:
        switch (paneKeyOf(wParam)) {
        case PaneKey::Paste: paste(); return 0;
        case PaneKey::Copy: copy(); return 0;
        case PaneKey::Cut: cut(); return 0;
        default: break;
        }
        break;
    }
    if (!long_)
        return DefSubclassProc(hwnd, message, wParam, lParam);
    if (const std::optional<LRESULT> handled = long_->before(message, wParam, lParam))
        return *handled;
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    if (long_ && hwnd == hwnd_)
        long_->after(message, wParam, lParam);
    return result;
}

} // namespace hexquill::win32
