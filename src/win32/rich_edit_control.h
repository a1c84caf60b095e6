#pragma once

#include <windows.h>

#include <richedit.h>

#include <cstddef>
#include <string>
#include <string_view>

// The calls the panes make on the rich edit control (RICHEDIT20W).
namespace hexquill::win32 {

// Loads riched20.dll once; the control class needs it.
void loadRichEdit();
// A control with word wrap (no ES_AUTOHSCROLL, no horizontal bar) and the
// selection hidden without focus (no ES_NOHIDESEL); style adds WS_VISIBLE,
// WS_VSCROLL (shown only while needed: no ES_DISABLENOSCROLL) and the like.
HWND createRichEdit(HWND parent, RECT bounds, DWORD style, HFONT font, std::size_t capacity);

// Its text as it holds it, paragraphs ended by CR.
std::wstring controlText(HWND control);
std::size_t controlLength(HWND control);
CHARRANGE controlSelection(HWND control);
// Puts text in the place of the whole content or of the selection, as plain
// text (never as RTF).
void streamIn(HWND control, std::wstring_view text, bool selectionOnly);
bool controlModified(HWND control);

// How many rows of the font fit, and how many of its widest characters.
struct TextArea {
    std::size_t rows = 1;
    std::size_t columns = 1;
    int rowHeight = 1;
};
TextArea textArea(HWND control, HFONT font);

} // namespace hexquill::win32
