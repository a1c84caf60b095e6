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
//
// New text goes into a new control in the old one's place: Wine's rich edit
// control takes time that grows with the square of the paragraph count to
// delete its text (16,384 lines: 14 s), while destroying it is quick. The
// pane's window handle therefore changes when its text is replaced.
namespace hexquill::win32 {

class RichPane {
public:
    // Loads riched20.dll once; the control class needs it.
    static void loadLibrary();

    struct Settings {
        bool visible = true;
        // The vertical bar, shown only while the text is taller than the pane.
        bool verticalBar = true;
        HFONT font = nullptr;
        std::size_t capacity = 0; // in characters
    };

    // bounds are relative to parent's client area.
    RichPane(HWND parent, RECT bounds, const Settings& settings);
    RichPane(const RichPane&) = delete;
    RichPane& operator=(const RichPane&) = delete;

    // The control's window; a new one after each setText.
    HWND handle() const { return hwnd_; }
    std::size_t capacity() const { return capacity_; }

    // The pane's text as UTF-8, as it stands: the exact paste while the pane
    // is unchanged, else the control's text, whose paragraphs end with a lone
    // CR (a line end for the engine like LF and CR LF).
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
    void createControl(HWND parent, RECT bounds, bool visible);
    // Puts an empty control in the place of the current one.
    void replaceControl();
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    bool unchanged() const;
    bool wholeContentSelected() const;
    std::wstring controlText() const;
    void streamIn(std::wstring_view text, bool selectionOnly);

    HWND hwnd_ = nullptr;
    Settings settings_;
    std::size_t capacity_;
    std::optional<std::string> exact_;
    bool exactWasPasted_ = false;
};

} // namespace hexquill::win32
