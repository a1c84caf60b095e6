#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion_frame.h"

// The logic of the main window's handlers, shared by the Qt and the Win32
// window: each window lends its panes and page control through FormView, and
// its handlers call in here.
namespace hexquill::form {

enum class PaneId {
    Input,  // RichEdit1, the pasted dump lines
    Output, // RichEdit2, the table
    Saved,  // RichEdit3, the hidden copy of the input
};

// What a window lends a conversion.
class FormView : public PageSelector {
public:
    // The pane's text exactly as it stands, as UTF-8: no character replaced,
    // line ends as the pane holds them (LF, CR LF or a lone CR).
    virtual std::string paneText(PaneId pane) const = 0;
    // Replaces the pane's text. The window may skip the work when the pane
    // already holds text.
    virtual void setPaneText(PaneId pane, std::string_view text) = 0;
    // Most text (UTF-8 bytes, one per line end) the engine may put in the pane.
    virtual std::size_t paneCapacity(PaneId pane) const = 0;
};

// Runs one conversion of the engine on the window's panes: the input pane's
// text goes in as it stands, the output pane and the hidden copy get what the
// engine wrote, the output page is selected, and the input pane gets its
// text back. Where the engine gave back the lines that were pasted, the
// pasted text is put back character for character, line ends and a missing
// last line end included. A PaneError goes on to the caller after the panes
// show what the engine left in them.
void runConversion(void (*convert)(ConversionPanes&), FormView& view);

} // namespace hexquill::form

// The table name, or the assembler line being built: the one unit-level
// variable of the window's unit, set by every conversion.
extern std::string TableStr;
