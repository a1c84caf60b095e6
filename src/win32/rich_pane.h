#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text_rows.h"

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
// A long text (longTextFrom characters or more) is kept by the pane, cut into
// rows of the pane's width, and the control holds only the rows around what is
// shown (see text_rows.h); the pane's own scroll bar, a child of the control,
// moves over the whole text. What the user changes in the control is put back
// into the text before the control is given other rows. Selecting all (Ctrl+A)
// selects the whole text; a selection made by hand reaches as far as the rows
// the control holds (at least a few screens, at most kMostRowsHeld).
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
    static constexpr std::size_t kMostRowsHeld = 1'000;

    // Loads riched20.dll once; the control class needs it.
    static void loadLibrary();

    struct Settings {
        bool visible = true;
        // The vertical bar, shown only while the text is taller than the pane.
        bool verticalBar = true;
        HFONT font = nullptr;
        std::size_t capacity = 0; // in characters
        std::size_t longTextFrom = kLongTextFrom;
    };

    // bounds are relative to parent's client area.
    RichPane(HWND parent, RECT bounds, const Settings& settings);
    RichPane(const RichPane&) = delete;
    RichPane& operator=(const RichPane&) = delete;

    // The control's window; a new one after each setText or paste that
    // replaces the whole content.
    HWND handle() const { return hwnd_; }
    std::size_t capacity() const { return capacity_; }
    // Whether the control holds only some rows of the text.
    bool holdsLongText() const { return long_.has_value(); }
    // The pane's own scroll bar while it holds a long text.
    HWND longTextBar() const { return long_ ? long_->bar : nullptr; }
    // The row of the text at the top of the pane.
    std::size_t topRow() const;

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
    // Puts the exact pasted text on the clipboard when the whole content,
    // unchanged since it was pasted, is selected; in a long text, else the
    // characters selected with every line end as CR LF, as the control copies.
    // Returns false when it left the copy to the control.
    bool copy() const;

private:
    struct LongText {
        TextRows rows;
        RowSlice slice;
        std::size_t top = 0;
        HWND bar = nullptr;
        bool wholeSelected = false;
    };
    struct Selection {
        std::size_t from = 0;
        std::size_t to = 0;
    };

    void createControl(HWND parent, RECT bounds, bool visible, bool longText);
    // Puts an empty control in the place of the current one.
    void replaceControl(bool longText);
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT handleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool unchanged() const;
    bool wholeContentSelected() const;
    std::wstring controlText() const;
    void streamIn(std::wstring_view text, bool selectionOnly);
    void setWholeText(std::wstring_view text);

    // The long text.
    void showLongText(std::string text, Selection selection);
    void leaveLongText();
    void fitWidth();
    void placeBar();
    std::size_t visibleRows() const;
    std::size_t rowWidth() const;
    // The long text with what the user changed in the control.
    std::string longTextAsItStands() const;
    // Puts what the user changed in the control back into the long text;
    // returns the selection in the text.
    Selection takeBackEdits();
    Selection selectionInText() const;
    void holdRowsAround(std::size_t top, Selection selection);
    void scrollTo(std::size_t top);
    void followControl();
    std::size_t shownTop() const;
    void updateBar() const;
    bool wholeTextSelected() const;
    void replaceSelection(std::wstring_view with);
    void moveToEnd(bool end, bool extend);

    HWND hwnd_ = nullptr;
    Settings settings_;
    std::size_t capacity_;
    // The text last given, while the control holds all of it.
    std::optional<std::string> exact_;
    // Whether the text, long or not, is what was pasted over the whole content.
    bool exactWasPasted_ = false;
    std::optional<LongText> long_;
};

} // namespace hexquill::win32
