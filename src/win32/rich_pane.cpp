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

CHARRANGE controlSelection(HWND control)
{
    CHARRANGE selection{};
    SendMessageW(control, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    return selection;
}

std::size_t controlLength(HWND control)
{
    GETTEXTLENGTHEX query{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<std::size_t>(SendMessageW(control, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0));
}

// No more than capacity characters, never half a surrogate pair.
std::wstring_view clipped(std::wstring_view text, std::size_t capacity)
{
    if (text.size() <= capacity)
        return text;
    std::size_t size = capacity;
    if (size > 0 && text[size - 1] >= 0xD800 && text[size - 1] <= 0xDBFF)
        --size;
    return text.substr(0, size);
}

// Every line end as CR LF, as the control copies its text.
std::wstring withCrLf(std::wstring_view text)
{
    std::wstring copy;
    copy.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            copy += L"\r\n";
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            copy += text[i];
        }
    }
    return copy;
}

// Where the control lays out its text, and the metrics of its font.
struct TextArea {
    RECT format{};
    TEXTMETRICW font{};
};

TextArea textArea(HWND control, HFONT font)
{
    TextArea area;
    SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area.format));
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextMetricsW(dc, &area.font);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return area;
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
    createControl(parent, bounds, settings.visible, false);
}

void RichPane::createControl(HWND parent, RECT bounds, bool visible, bool longText)
{
    // Word wrap (no ES_AUTOHSCROLL, no horizontal bar); the vertical bar only
    // while needed (no ES_DISABLENOSCROLL), the pane's own for a long text;
    // the selection hidden without focus (no ES_NOHIDESEL).
    DWORD style = WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (settings_.verticalBar && !longText)
        style |= WS_VSCROLL;
    if (longText)
        style |= WS_CLIPCHILDREN;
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

void RichPane::replaceControl(bool longText)
{
    const HWND old = hwnd_;
    const HWND parent = GetParent(old);
    RECT bounds;
    GetWindowRect(old, &bounds);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    const bool visible = (GetWindowLongPtrW(old, GWL_STYLE) & WS_VISIBLE) != 0;
    const bool focused = GetFocus() == old || (long_ && GetFocus() == long_->bar);
    createControl(parent, bounds, visible, longText);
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
    std::wstring text(controlLength(hwnd_) + 1, L'\0');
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
    if (long_)
        return longTextAsItStands();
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

void RichPane::setWholeText(std::wstring_view text)
{
    if (long_)
        leaveLongText();
    else if (GetWindowTextLengthW(hwnd_) > 0)
        replaceControl(false);
    streamIn(text, false);
}

void RichPane::setText(std::string_view text)
{
    if (long_ ? !SendMessageW(hwnd_, EM_GETMODIFY, 0, 0) && long_->rows.text() == text
              : unchanged() && *exact_ == text)
        return;
    exactWasPasted_ = false;
    if (utf16Length(text) >= settings_.longTextFrom) {
        exact_.reset();
        showLongText(std::string(utf8Prefix(text, capacity_)), {});
    } else {
        setWholeText(toWide(text));
        exact_ = std::string(text);
    }
    SendMessageW(hwnd_, EM_SETMODIFY, FALSE, 0);
}

bool RichPane::wholeContentSelected() const
{
    const CHARRANGE selection = controlSelection(hwnd_);
    return selection.cpMin == 0 && (selection.cpMax == -1 || static_cast<std::size_t>(selection.cpMax) >= controlLength(hwnd_));
}

void RichPane::paste()
{
    const std::optional<std::wstring> pasted = clipboardText(hwnd_);
    if (!pasted)
        return;
    if (long_ || wholeContentSelected() || pasted->size() >= settings_.longTextFrom) {
        replaceSelection(*pasted);
        return;
    }
    streamIn(*pasted, true);
    exact_.reset();
}

// Puts with in the place of the selection through the pane's own copy of the
// text: a paste over the whole content is kept exactly, and a long result
// becomes a long text.
void RichPane::replaceSelection(std::wstring_view with)
{
    const bool whole = long_ ? wholeTextSelected() : wholeContentSelected();
    std::string text;
    Selection selection;
    if (whole) {
        text = toUtf8(clipped(with, capacity_));
        selection = {text.size(), text.size()};
    } else {
        if (long_) {
            selection = takeBackEdits();
            text = long_->rows.text();
        } else {
            const std::wstring held = controlText();
            const CHARRANGE range = controlSelection(hwnd_);
            text = toUtf8(held);
            selection = {utf8Length(std::wstring_view(held).substr(0, static_cast<std::size_t>(range.cpMin))),
                         utf8Length(std::wstring_view(held).substr(0, static_cast<std::size_t>(range.cpMax)))};
        }
        const std::string_view replaced = std::string_view(text).substr(selection.from, selection.to - selection.from);
        const std::size_t kept = utf16Length(text) - utf16Length(replaced);
        const std::string inserted = toUtf8(clipped(with, capacity_ > kept ? capacity_ - kept : 0));
        text.replace(selection.from, selection.to - selection.from, inserted);
        selection.to = selection.from += inserted.size();
    }
    exactWasPasted_ = whole;
    if (utf16Length(text) >= settings_.longTextFrom) {
        exact_.reset();
        showLongText(std::move(text), selection);
    } else {
        setWholeText(toWide(text));
        const auto caret = static_cast<LONG>(utf16Length(std::string_view(text).substr(0, selection.from)));
        const CHARRANGE range{caret, caret};
        SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        if (whole)
            exact_ = std::move(text);
        else
            exact_.reset();
    }
    SendMessageW(hwnd_, EM_SETMODIFY, FALSE, 0);
}

bool RichPane::copy() const
{
    if (long_) {
        if (SendMessageW(hwnd_, EM_GETMODIFY, 0, 0))
            return false;
        const std::string& text = long_->rows.text();
        const bool whole = wholeTextSelected();
        if (whole && exactWasPasted_)
            return !text.empty() && setClipboardText(hwnd_, toWide(text));
        const Selection selection = whole ? Selection{0, text.size()} : selectionInText();
        if (selection.from == selection.to)
            return false;
        return setClipboardText(hwnd_, withCrLf(toWide(std::string_view(text).substr(selection.from, selection.to - selection.from))));
    }
    if (!unchanged() || !exactWasPasted_ || exact_->empty() || !wholeContentSelected())
        return false;
    return setClipboardText(hwnd_, toWide(*exact_));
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
    switch (message) {
    case WM_PASTE:
        paste();
        return 0;
    case WM_COPY:
        if (copy())
            return 0;
        break;
    case WM_KEYDOWN:
        if ((wParam == 'V' && controlKeyDown()) || (wParam == VK_INSERT && shiftKeyDown())) {
            paste();
            return 0;
        }
        if (((wParam == 'C' || wParam == VK_INSERT) && controlKeyDown()) && copy())
            return 0;
        break;
    }
    if (!long_)
        return DefSubclassProc(hwnd, message, wParam, lParam);

    // The long text: the whole of it for select all and for what replaces a
    // whole selection; the rows held follow the view.
    switch (message) {
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lParam) == long_->bar) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            GetScrollInfo(long_->bar, SB_CTL, &info);
            const auto top = static_cast<long long>(long_->top);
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
        break;
    case EM_SETSEL:
    case EM_EXSETSEL: {
        // Selecting from 0 to -1 is selecting all.
        const CHARRANGE* range = reinterpret_cast<const CHARRANGE*>(lParam);
        long_->wholeSelected = message == EM_SETSEL ? wParam == 0 && static_cast<LONG>(lParam) == -1
                                                    : range && range->cpMin == 0 && range->cpMax == -1;
        break;
    }
    case WM_KEYDOWN:
        if (wParam == 'A' && controlKeyDown()) {
            SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return 0;
        }
        if ((wParam == VK_HOME || wParam == VK_END) && controlKeyDown()) {
            moveToEnd(wParam == VK_END, shiftKeyDown());
            return 0;
        }
        if (wholeTextSelected() && (wParam == VK_DELETE || wParam == VK_BACK)) {
            replaceSelection(L"");
            return 0;
        }
        if (wholeTextSelected() && wParam == VK_RETURN) {
            replaceSelection(L"\r");
            return 0;
        }
        if (wholeTextSelected() && wParam == 'X' && controlKeyDown()) {
            copy();
            replaceSelection(L"");
            return 0;
        }
        break;
    case WM_CHAR:
        if (wholeTextSelected() && wParam >= L' ') {
            const wchar_t typed = static_cast<wchar_t>(wParam);
            replaceSelection(std::wstring_view(&typed, 1));
            return 0;
        }
        break;
    case WM_CUT:
        if (wholeTextSelected()) {
            copy();
            replaceSelection(L"");
            return 0;
        }
        break;
    }
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
        fitWidth();
        break;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
    case WM_LBUTTONUP:
    case WM_VSCROLL:
    case EM_SCROLLCARET:
    case EM_LINESCROLL:
        if (long_ && hwnd == hwnd_)
            followControl();
        break;
    }
    return result;
}

// The long text.

std::size_t RichPane::topRow() const
{
    return long_ ? long_->top : 0;
}

void RichPane::showLongText(std::string text, Selection selection)
{
    if (!long_) {
        // A control without a bar of its own: the pane's bar stands in for it.
        replaceControl(true);
        long_.emplace();
        long_->bar = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, hwnd_,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
        placeBar();
    }
    long_->rows = TextRows(std::move(text), rowWidth());
    long_->wholeSelected = false;
    const std::size_t caretRow = long_->rows.rowOf(selection.to);
    const std::size_t rows = visibleRows();
    holdRowsAround(caretRow >= rows / 2 ? caretRow - rows / 2 : 0, selection);
}

void RichPane::leaveLongText()
{
    long_.reset();
    replaceControl(false);
}

// After a change of size: rows as wide as the pane, the same row at the top.
void RichPane::fitWidth()
{
    const Selection selection = takeBackEdits();
    const std::size_t topOffset = long_->rows.rowStart(long_->top);
    placeBar();
    long_->rows.setWidth(rowWidth());
    holdRowsAround(long_->rows.rowOf(topOffset), selection);
}

void RichPane::placeBar()
{
    SendMessageW(hwnd_, EM_SETRECT, 0, 0);
    RECT client;
    GetClientRect(hwnd_, &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(long_->bar, client.right - width, 0, width, client.bottom, TRUE);
    RECT format;
    SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    format.right = std::min<LONG>(format.right, client.right - width);
    SendMessageW(hwnd_, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
}

std::size_t RichPane::visibleRows() const
{
    const TextArea area = textArea(hwnd_, settings_.font);
    return std::max<std::size_t>(1, static_cast<std::size_t>(area.format.bottom - area.format.top) /
                                        static_cast<std::size_t>(std::max<LONG>(area.font.tmHeight, 1)));
}

// As many characters as the widest one fits into the width: a row the control
// wrapped again would still be shown, but scroll by more than one line.
std::size_t RichPane::rowWidth() const
{
    const TextArea area = textArea(hwnd_, settings_.font);
    // TMPF_FIXED_PITCH set means a variable pitch.
    const LONG character =
        (area.font.tmPitchAndFamily & TMPF_FIXED_PITCH) ? area.font.tmMaxCharWidth : area.font.tmAveCharWidth;
    return static_cast<std::size_t>(std::max<LONG>(area.format.right - area.format.left, 1)) /
           static_cast<std::size_t>(std::max<LONG>(character, 1));
}

std::string RichPane::longTextAsItStands() const
{
    std::string text = long_->rows.text();
    if (!SendMessageW(hwnd_, EM_GETMODIFY, 0, 0))
        return text;
    const RowSlice& slice = long_->slice;
    const ControlEdit edit = editBetween(slice.controlText(), controlText());
    const std::size_t from = slice.textOffset(edit.from);
    text.replace(from, slice.textOffset(edit.to) - from, toUtf8(edit.inserted));
    return text;
}

RichPane::Selection RichPane::selectionInText() const
{
    const CHARRANGE range = controlSelection(hwnd_);
    return {long_->slice.textOffset(static_cast<std::size_t>(range.cpMin)),
            long_->slice.textOffset(static_cast<std::size_t>(range.cpMax))};
}

RichPane::Selection RichPane::takeBackEdits()
{
    if (!SendMessageW(hwnd_, EM_GETMODIFY, 0, 0))
        return selectionInText();
    const RowSlice& slice = long_->slice;
    const ControlEdit edit = editBetween(slice.controlText(), controlText());
    const std::size_t from = slice.textOffset(edit.from);
    const std::size_t to = slice.textOffset(edit.to);
    const std::string inserted = toUtf8(edit.inserted);
    // A place after the edit moves with the text behind it.
    const auto inText = [&](LONG at) {
        const auto offset = static_cast<std::size_t>(at);
        if (offset <= edit.from)
            return slice.textOffset(offset);
        if (offset >= edit.from + edit.inserted.size())
            return slice.textOffset(offset - edit.inserted.size() + (edit.to - edit.from)) - (to - from) +
                   inserted.size();
        return from + utf8Length(std::wstring_view(edit.inserted).substr(0, offset - edit.from));
    };
    const CHARRANGE range = controlSelection(hwnd_);
    const Selection selection{inText(range.cpMin), inText(range.cpMax)};
    long_->rows.replace(from, to, inserted);
    exactWasPasted_ = false;
    SendMessageW(hwnd_, EM_SETMODIFY, FALSE, 0);
    return selection;
}

// Gives the control the rows from a few screens above top to a few below,
// and those of the selection if that makes no more than kMostRowsHeld.
void RichPane::holdRowsAround(std::size_t top, Selection selection)
{
    LongText& text = *long_;
    const std::size_t rowCount = text.rows.rowCount();
    const std::size_t screen = visibleRows();
    top = std::min(top, rowCount > screen ? rowCount - screen : 0);
    std::size_t first = top > 2 * screen ? top - 2 * screen : 0;
    std::size_t end = std::min(rowCount, top + 3 * screen);
    const std::size_t most = std::max(kMostRowsHeld, 5 * screen);
    const std::size_t selectionFirst = text.rows.rowOf(std::min(selection.from, selection.to));
    const std::size_t selectionEnd = text.rows.rowOf(std::max(selection.from, selection.to)) + 1;
    first = std::min(first, std::max(selectionFirst, end > most ? end - most : 0));
    end = std::max(end, std::min(selectionEnd, first + most));

    text.slice = RowSlice(text.rows, first, end);
    text.top = top;
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    streamIn(text.slice.controlText(), false);
    SendMessageW(hwnd_, EM_SETMODIFY, FALSE, 0);
    SendMessageW(hwnd_, EM_EMPTYUNDOBUFFER, 0, 0);
    const CHARRANGE range{static_cast<LONG>(text.slice.controlOffset(selection.from)),
                          static_cast<LONG>(text.slice.controlOffset(selection.to))};
    DefSubclassProc(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    const auto topLine = SendMessageW(hwnd_, EM_EXLINEFROMCHAR, 0,
                                      static_cast<LPARAM>(text.slice.controlOffset(text.rows.rowStart(top))));
    const auto shownLine = SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0);
    DefSubclassProc(hwnd_, EM_LINESCROLL, 0, topLine - shownLine);
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
    text.top = shownTop();
    updateBar();
}

void RichPane::scrollTo(std::size_t top)
{
    LongText& text = *long_;
    const std::size_t rowCount = text.rows.rowCount();
    const std::size_t screen = visibleRows();
    top = std::min(top, rowCount > screen ? rowCount - screen : 0);
    const bool held = top >= text.slice.firstRow() + (text.slice.firstRow() > 0 ? screen : 0) &&
                      top + screen + (text.slice.endRow() < rowCount ? screen : 0) <= text.slice.endRow();
    if (!held) {
        const bool whole = text.wholeSelected;
        holdRowsAround(top, takeBackEdits());
        if (whole)
            SendMessageW(hwnd_, EM_SETSEL, 0, -1);
        return;
    }
    const auto topLine = SendMessageW(hwnd_, EM_EXLINEFROMCHAR, 0,
                                      static_cast<LPARAM>(text.slice.controlOffset(text.rows.rowStart(top))));
    DefSubclassProc(hwnd_, EM_LINESCROLL, 0, topLine - SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0));
    text.top = shownTop();
    updateBar();
}

// After the control moved its view (keys, wheel, a click), the pane's top row
// and bar follow, and the control gets other rows near the ends of those it
// holds. Not while the mouse is selecting: new rows would end the drag.
void RichPane::followControl()
{
    if (GetCapture() == hwnd_)
        return;
    const std::size_t top = shownTop();
    if (long_->wholeSelected && !wholeTextSelected())
        long_->wholeSelected = false;
    const std::size_t screen = visibleRows();
    const bool nearStart = long_->slice.firstRow() > 0 && top < long_->slice.firstRow() + screen;
    const bool nearEnd = long_->slice.endRow() < long_->rows.rowCount() && top + 2 * screen > long_->slice.endRow();
    if (nearStart || nearEnd) {
        scrollTo(top);
        return;
    }
    long_->top = top;
    updateBar();
}

// The row of the text at the top of the control's view.
std::size_t RichPane::shownTop() const
{
    const auto firstLine = SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0);
    const auto firstCharacter = SendMessageW(hwnd_, EM_LINEINDEX, static_cast<WPARAM>(firstLine), 0);
    return long_->slice.rowAt(static_cast<std::size_t>(std::max<LRESULT>(firstCharacter, 0)));
}

void RichPane::updateBar() const
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMax = static_cast<int>(long_->rows.rowCount() - 1);
    info.nPage = static_cast<UINT>(visibleRows());
    info.nPos = static_cast<int>(long_->top);
    SetScrollInfo(long_->bar, SB_CTL, &info, TRUE);
}

bool RichPane::wholeTextSelected() const
{
    if (!long_->wholeSelected)
        return false;
    const CHARRANGE selection = controlSelection(hwnd_);
    return selection.cpMin == 0 && (selection.cpMax == -1 || static_cast<std::size_t>(selection.cpMax) >= controlLength(hwnd_));
}

// Ctrl+Home and Ctrl+End, with Shift to select from where the selection
// starts.
void RichPane::moveToEnd(bool end, bool extend)
{
    Selection selection = takeBackEdits();
    const std::size_t to = end ? long_->rows.text().size() : 0;
    selection = {extend ? (end ? std::min(selection.from, selection.to) : std::max(selection.from, selection.to)) : to, to};
    long_->wholeSelected = false;
    holdRowsAround(end ? long_->rows.rowCount() : 0, selection);
}

} // namespace hexquill::win32
