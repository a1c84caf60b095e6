#include "rich_pane.h"

#include <richedit.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "clipboard.h"
#include "wide_text.h"

namespace hexquill::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

struct StreamSource {
    std::wstring_view text;
    std::size_t at = 0;
};

DWORD CALLBACK readChunk(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read)
{
    auto& source = *reinterpret_cast<StreamSource*>(cookie);
    const std::size_t wanted = static_cast<std::size_t>(size) / sizeof(wchar_t);
    const std::size_t count = std::min(wanted, source.text.size() - source.at);
    std::memcpy(buffer, source.text.data() + source.at, count * sizeof(wchar_t));
    source.at += count;
    *read = static_cast<LONG>(count * sizeof(wchar_t));
    return 0;
}

bool controlKeyDown()
{
    return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
}

bool shiftKeyDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

} // namespace

void RichPane::loadLibrary()
{
    static const HMODULE library = LoadLibraryW(L"riched20.dll");
    if (!library)
        throw std::runtime_error("riched20.dll could not be loaded");
}

RichPane::RichPane(HWND parent, RECT bounds, const Settings& settings)
    : settings_(settings), capacity_(settings.capacity)
{
    loadLibrary();
    createControl(parent, bounds, settings.visible);
}

void RichPane::createControl(HWND parent, RECT bounds, bool visible)
{
    // Word wrap (no ES_AUTOHSCROLL, no horizontal bar); the vertical bar only
    // while needed (no ES_DISABLENOSCROLL); the selection hidden without focus
    // (no ES_NOHIDESEL).
    DWORD style = WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (settings_.verticalBar)
        style |= WS_VSCROLL;
    if (visible)
        style |= WS_VISIBLE;
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, RICHEDIT_CLASSW, L"", style, bounds.left, bounds.top,
                            bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_)
        throw std::runtime_error("the rich edit control could not be created");
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(settings_.font), FALSE);
    SendMessageW(hwnd_, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(capacity_));
    SetWindowSubclass(hwnd_, subclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void RichPane::replaceControl()
{
    const HWND old = hwnd_;
    const HWND parent = GetParent(old);
    RECT bounds;
    GetWindowRect(old, &bounds);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    const bool visible = (GetWindowLongPtrW(old, GWL_STYLE) & WS_VISIBLE) != 0;
    const bool focused = GetFocus() == old;
    createControl(parent, bounds, visible);
    SetWindowPos(hwnd_, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DestroyWindow(old);
    if (focused)
        SetFocus(hwnd_);
}

bool RichPane::unchanged() const
{
    return exact_ && !SendMessageW(hwnd_, EM_GETMODIFY, 0, 0);
}

std::wstring RichPane::controlText() const
{
    GETTEXTLENGTHEX lengthQuery{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const auto length = SendMessageW(hwnd_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GETTEXTEX query{};
    query.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    query.flags = GT_DEFAULT;
    query.codepage = 1200;
    const auto copied = SendMessageW(hwnd_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::string RichPane::text() const
{
    if (unchanged())
        return *exact_;
    return toUtf8(controlText());
}

void RichPane::streamIn(std::wstring_view text, bool selectionOnly)
{
    StreamSource source{text};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, readChunk};
    const WPARAM format = SF_TEXT | SF_UNICODE | (selectionOnly ? SFF_SELECTION : 0);
    SendMessageW(hwnd_, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

void RichPane::setText(std::string_view text)
{
    if (unchanged() && *exact_ == text)
        return;
    if (GetWindowTextLengthW(hwnd_) > 0)
        replaceControl();
    streamIn(toWide(text), false);
    exact_ = std::string(text);
    exactWasPasted_ = false;
    SendMessageW(hwnd_, EM_SETMODIFY, FALSE, 0);
}

bool RichPane::wholeContentSelected() const
{
    CHARRANGE selection{};
    SendMessageW(hwnd_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    GETTEXTLENGTHEX lengthQuery{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const auto length = SendMessageW(hwnd_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0);
    return selection.cpMin == 0 && (selection.cpMax == -1 || selection.cpMax >= length);
}

void RichPane::paste()
{
    const std::optional<std::wstring> pasted = clipboardText(hwnd_);
    if (!pasted)
        return;
    const bool whole = wholeContentSelected();
    streamIn(*pasted, true);
    if (whole && pasted->size() <= capacity_) {
        exact_ = toUtf8(*pasted);
        exactWasPasted_ = true;
        SendMessageW(hwnd_, EM_SETMODIFY, FALSE, 0);
    } else {
        exact_.reset();
    }
}

bool RichPane::copyExact() const
{
    if (!unchanged() || !exactWasPasted_ || exact_->empty() || !wholeContentSelected())
        return false;
    return setClipboardText(hwnd_, toWide(*exact_));
}

LRESULT CALLBACK RichPane::subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self)
{
    auto& pane = *reinterpret_cast<RichPane*>(self);
    switch (message) {
    case WM_PASTE:
        pane.paste();
        return 0;
    case WM_COPY:
        if (pane.copyExact())
            return 0;
        break;
    case WM_KEYDOWN:
        if ((wParam == 'V' && controlKeyDown()) || (wParam == VK_INSERT && shiftKeyDown())) {
            pane.paste();
            return 0;
        }
        if (((wParam == 'C' && controlKeyDown()) || (wParam == VK_INSERT && controlKeyDown())) && pane.copyExact())
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, subclassProc, kSubclassId);
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace hexquill::win32
