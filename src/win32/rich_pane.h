#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "win32/long_text_view.h"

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
// A long text (longTextFrom UTF-8 bytes or more, set by the program or made
// by a paste) is kept by the pane, and the control holds only the rows around
// what is shown (see long_text_view.h). The pane stays so, with its own edit
// history, until the program sets a short text.
//
// The pane makes every copy itself, so that the clipboard gets exactly the
// text and nothing after it. Its capacity counts UTF-8 bytes, one a line end,
// as the engine does: a paste that would pass it is refused with the error
// box, and the pane stays as it was.
//
// New text goes into a new control in the old one's place: Wine's rich edit
// control takes time that grows with the square of the paragraph count to
// delete its text (16,384 lines: 14 s), while destroying it is quick. The
// pane's window handle therefore changes when its text is replaced.
namespace hexquill::win32 {

class RichPane {
public:
    // Under Wine the control lays out about 100,000 characters a second.
    static constexpr std::size_t kLongTextFrom = 50'000;

    struct Settings {
        bool visible = true;
        // The vertical bar, shown only while the text is taller than the pane.
        bool verticalBar = true;
        HFONT font = nullptr;
        std::size_t capacity = 0; // UTF-8 bytes, one a line end
        std::size_t longTextFrom = kLongTextFrom; // UTF-8 bytes
    };

    // bounds are relative to parent's client area.
    RichPane(HWND parent, RECT bounds, const Settings& settings);
    RichPane(const RichPane&) = delete;
    RichPane& operator=(const RichPane&) = delete;

    // The control's window; a new one after each setText or paste that
    // replaces the whole content.
    HWND handle() const { return hwnd_; }
    std::size_t capacity() const { return settings_.capacity; }
    // Whether the control holds only some rows of the text.
    bool holdsLongText() const { return long_ != nullptr; }
    // The pane's own scroll bar while it holds a long text.
    HWND longTextBar() const { return long_ ? long_->bar() : nullptr; }
    // The row of the text at the top of the pane.
    std::size_t topRow() const { return long_ ? long_->topRow() : 0; }

    // The pane's text as UTF-8, as it stands: the exact paste while the pane
    // is unchanged, else the control's text, whose paragraphs end with a lone
    // CR (a line end for the engine like LF and CR LF). A long text is the
    // pane's own, with the user's edits in it.
    std::string text() const;
    // Replaces the content with text, read as plain text (never as RTF). Does
    // nothing when the pane holds that text, unchanged, already.
    void setText(std::string_view text);

    // What the clipboard's Unicode text would put in place of the selection.
    void paste();
    // Called after each paste that changed the text.
    void onPasted(std::function<void()> pasted) { pasted_ = std::move(pasted); }
    // Puts the selected text on the clipboard: exactly as pasted when the
    // whole content, unchanged since it was pasted, is selected; else with
    // every line end as CR LF. Returns false when nothing is selected.
    bool copy();
    void cut();

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    LRESULT handleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void createControl(HWND parent, RECT bounds, bool visible, bool longText);
    // Puts an empty control in the place of the current one.
    void replaceControl(bool longText);
    bool unchanged() const;
    bool wholeContentSelected() const;
    void setWholeText(std::wstring_view text);
    void showLongText(std::string text, long_text::Selection selection);
    void refuseOverCapacity() const;
    // Whether the paste went in.
    bool pasteClipboard();

    HWND hwnd_ = nullptr;
    Settings settings_;
    // The text last given, while the control holds all of it.
    std::optional<std::string> exact_;
    // Whether that text is what was pasted over the whole content.
    bool exactWasPasted_ = false;
    std::unique_ptr<LongTextView> long_;
    std::function<void()> pasted_;
};

} // namespace hexquill::win32
