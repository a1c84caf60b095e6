#include "win32/rich_edit_control.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace hexquill::win32 {

namespace {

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

} // namespace

void loadRichEdit()
{
    static const HMODULE library = LoadLibraryW(L"riched20.dll");
    if (!library)
        throw std::runtime_error("riched20.dll could not be loaded");
}

HWND createRichEdit(HWND parent, RECT bounds, DWORD style, HFONT font, std::size_t capacity)
{
    style |= WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    const HWND control = CreateWindowExW(WS_EX_CLIENTEDGE, RICHEDIT_CLASSW, L"", style, bounds.left, bounds.top,
                                         bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                                         GetModuleHandleW(nullptr), nullptr);
    if (!control)
        throw std::runtime_error("the rich edit control could not be created");
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // In code units: never fewer than the UTF-8 bytes of the same text.
    SendMessageW(control, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(capacity));
    return control;
}

std::size_t controlLength(HWND control)
{
    GETTEXTLENGTHEX query{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<std::size_t>(SendMessageW(control, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0));
}

std::wstring controlText(HWND control)
{
    std::wstring text(controlLength(control) + 1, L'\0');
    GETTEXTEX query{};
    query.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    query.flags = GT_DEFAULT;
    query.codepage = 1200;
    const auto copied = SendMessageW(control, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

CHARRANGE controlSelection(HWND control)
{
    CHARRANGE selection{};
    SendMessageW(control, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    return selection;
}

void streamIn(HWND control, std::wstring_view text, bool selectionOnly)
{
    StreamSource source{text};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, readChunk};
    const WPARAM format = SF_TEXT | SF_UNICODE | (selectionOnly ? SFF_SELECTION : 0);
    SendMessageW(control, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

bool controlModified(HWND control)
{
    return SendMessageW(control, EM_GETMODIFY, 0, 0) != 0;
}

TextArea textArea(HWND control, HFONT font)
{
    RECT format{};
    SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // TMPF_FIXED_PITCH set means a variable pitch: a row of the widest
    // character still fits, so the control never wraps a row again.
    const LONG character = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? metrics.tmMaxCharWidth : metrics.tmAveCharWidth;
    TextArea area;
    area.rows = static_cast<std::size_t>(std::max<LONG>(format.bottom - format.top, 1) / std::max<LONG>(metrics.tmHeight, 1));
    area.columns = static_cast<std::size_t>(std::max<LONG>(format.right - format.left, 1) / std::max<LONG>(character, 1));
    area.rows = std::max<std::size_t>(area.rows, 1);
    area.rowHeight = std::max<int>(metrics.tmHeight, 1);
    return area;
}

} // namespace hexquill::win32
