#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A text pane on the rich edit control, class RICHEDIT20W (riched20.dll):
// Rich Edit 1.0 is an ANSI control and would lose pasted characters outside
// the ANSI code page.
//
// The control ends every paragraph with a lone CR, so a pasted CR LF would
// not come back as it went in. The pane therefore keeps the exact text it was
// last given (set by the program, or pasted over its whole content) beside the
// control, and hands that out while the user has not changed the control
// since (EM_GETMODIFY).
namespace hexquill::win32 {

class RichPane {
public:
    // Loads riched20.dll once; the control class needs it.
    static void loadLibrary();

    // bounds are relative to parent's client area. capacity is in characters.
    RichPane(HWND parent, RECT bounds, bool visible, HFONT font, std::size_t capacity);
    RichPane(const RichPane&) = delete;
    RichPane& operator=(const RichPane&) = delete;

    HWND handle() const { return hwnd_; }
    std::size_t capacity() const { return capacity_; }

    // The pane's text as UTF-8, with every lone CR turned into LF so that the
    // engine sees the control's paragraph ends as line ends.
    std::string text() const;
    // Replaces the content with text, read as plain text (never as RTF). Does
    // nothing when the pane holds that text, unchanged, already.
    void setText(std::string_view text);

    // What the clipboard's Unicode text would put in place of the selection.
    void paste();
    // Puts the exact pasted text on the clipboard when the whole content,
    // unchanged since it was pasted, is selected. Returns false when it left
    // the copy to the control, which ends its lines with CR LF.
    bool copyExact() const;

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    bool unchanged() const;
    bool wholeContentSelected() const;
    std::wstring controlText() const;
    void streamIn(std::wstring_view text, bool selectionOnly);

    HWND hwnd_ = nullptr;
    std::size_t capacity_;
    std::optional<std::string> exact_;
    bool exactWasPasted_ = false;
};

} // namespace hexquill::win32
