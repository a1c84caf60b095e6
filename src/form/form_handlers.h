#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "conversion/line_by_line/conversion_frame.h"
#include "form/dump_commands.h"
#include "form/form_design.h"
#include "table_options/settings_place.h"
#include "table_options/table_options.h"

// The logic of the main window's handlers, shared by the Qt and the Win32
// window: each window lends its panes, page control and desktop through
// FormView and inherits the handlers from FormHandlers; it only binds the
// design's clicks to runHandler and shows an escaping error in its error box.
//
// A new menu item with a handler is its row in the design's menu and a value
// of Handler (form_design.*), and its method and row in the handler table
// here; both windows build the item, its mnemonic and its binding from those.
namespace hexquill::form {

enum class PaneId {
    Input,  // RichEdit1, the pasted dump lines
    Output, // RichEdit2, the table
    Saved,  // RichEdit3, the hidden copy of the input
};

// What a window lends its handlers.
class FormView {
public:
    virtual ~FormView() = default;
    // The pane's text exactly as it stands, as UTF-8: no character replaced,
    // line ends as the pane holds them (LF, CR LF or a lone CR).
    virtual std::string paneText(PaneId pane) const = 0;
    // Replaces the pane's text. The window may skip the work when the pane
    // already holds text.
    virtual void setPaneText(PaneId pane, std::string_view text) = 0;
    // Most text (UTF-8 bytes, one per line end) the engine may put in the pane.
    virtual std::size_t paneCapacity(PaneId pane) const = 0;
    // Brings the page of that index (kInputPage, kOutputPage, kHelpPage) to the front.
    virtual void selectPage(int index) = 0;
    // Asks the desktop shell once to open target (a web page, a "mailto:"
    // address) and ignores the answer.
    virtual void openInShell(std::string_view target) = 0;
    // Ends the application's event loop with exit code 0.
    virtual void closeApplication() = 0;
    // Replaces the status bar's text.
    virtual void setStatusText(std::string_view text) = 0;
    // The desktop's open dialog for a dump, and its save dialog for bytes;
    // nothing when the user cancels.
    virtual std::optional<std::filesystem::path> askDumpToOpen() = 0;
    virtual std::optional<std::filesystem::path> askFileForBytes() = 0;
    // The "Table options" dialog showing texts; the options it read when OK
    // closed it, nothing when cancelled.
    virtual std::optional<options::TableOptions> askTableOptions(const options::OptionTexts& texts) = 0;
};

// The error a conversion raises when its output does not fit a pane.
class PaneInsertionError : public std::runtime_error {
public:
    PaneInsertionError();
};

// Runs one conversion of the engine on the window's panes; the status bar
// shows the design's text again, whatever "Any dump to ..." put there. The
// input pane's text goes in as it stands, the output pane and the hidden copy
// get what the engine wrote, the output page is selected, and the input pane
// gets its text back. Where the engine gave back the lines that were pasted, the
// pasted text is put back character for character, line ends and a missing
// last line end included. When the table does not fit, the panes show what
// the engine left in them, the page stays where it was and a
// PaneInsertionError goes on to the caller.
void runConversion(void (*convert)(ConversionPanes&), FormView& view);

// The window's event handlers, as the design binds them by name. A window
// class inherits them and lends its FormView.
class FormHandlers {
public:
    // The table options are kept in the settings file (none: for the run only).
    explicit FormHandlers(std::optional<std::filesystem::path> settingsFile = options::settingsFilePath());
    virtual ~FormHandlers() = default;

    // The sender is what was clicked: a menu item's MenuItemDesign, or the
    // window's label. Only AnyDumpClick reads it.
    void Delphitable1Click(void* Sender);
    void VBtable1Click(void* Sender);
    void ASM1Click(void* Sender);
    void Ctable1Click(void* Sender);
    void Exit1Click(void* Sender);
    // The help page's links: each asks the desktop shell once to open its
    // target (the web page, a new e-mail message).
    void Label4Click(void* Sender);
    void Label5Click(void* Sender);
    // Every item of "Any dump to ...": the sender is the item's
    // MenuItemDesign, whose writer writes the table.
    void AnyDumpClick(void* Sender);
    void TableOptionsClick(void* Sender);
    void OpenDumpClick(void* Sender);
    void SaveBytesClick(void* Sender);

    // Runs the handler the design binds; Handler::None does nothing. Errors
    // go on to the caller, which shows them.
    void runHandler(Handler handler, void* Sender);

    // The user pasted into the input pane: what the status bar said of the
    // text before is no longer so.
    void inputPasted();

protected:
    virtual FormView& handlerView() = 0;

private:
    DumpCommands dumpCommands_;
};

// One row of the handler table: the design's binding, the handler's name and
// its method.
struct HandlerEntry {
    Handler handler;
    std::string_view name;
    void (FormHandlers::*method)(void* Sender);
};

// Every handler but Handler::None, each once.
std::span<const HandlerEntry> handlerTable();

// The handler's name ("ASM1Click"); empty for Handler::None.
std::string_view handlerName(Handler handler);

} // namespace hexquill::form

// The table name, or the assembler line being built: the one unit-level
// variable of the window's unit, set by every conversion.
extern std::string TableStr;
