#pragma once

#include <windows.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/text_pane.h"
#include "form/form_handlers.h"
#include "table_options/settings_place.h"
#include "win32/design_menu.h"
#include "win32/page_control.h"
#include "win32/rich_pane.h"

// The main window TForm1, built from the stored design: the menu that runs
// the four conversions, the status bar, the page control with the input,
// output and help pages. The event handlers (ASM1Click, Label4Click, ...) are
// the shared ones of form::FormHandlers, bound to the clicks by the design.
// Everything runs on the thread that created it.
class TForm1 final : public hexquill::form::FormView, public hexquill::form::FormHandlers {
public:
    struct Options {
        // Most text each pane takes: UTF-8 bytes, one a line end.
        std::size_t paneCapacity = hexquill::kDefaultPaneCapacity;
        // Where the table options are kept; none: for the run only.
        std::optional<std::filesystem::path> settingsFile = hexquill::options::settingsFilePath();
    };

    explicit TForm1(HINSTANCE instance, Options options);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    ~TForm1() override;

    HWND handle() const { return hwnd_; }
    // The window of a component of the design by its name ("RichEdit1",
    // "Label4"); null for a name with no window (the manifest marker).
    HWND control(std::string_view name) const;
    const hexquill::win32::DesignMenu& menu() const { return *menu_; }
    hexquill::win32::RichPane& pane(hexquill::form::PaneId pane) const;

    // Shows the window in the state the process was started with.
    void show(int showCommand);

    // Moves the focus to the next (or previous) control in the tab order of
    // what is shown: the page control and the active page's visible pane. A
    // page change moves the focus off a control it hides, to the new page's
    // pane.
    void focusNext(bool backwards);

    // Runs a handler by its design binding, as the message loop does: an
    // escaping error goes to the error box. The control that had the focus
    // has it again after the error box or a dialog.
    void dispatch(hexquill::form::Handler handler, void* Sender);

    // What the handlers borrow.
    std::string paneText(hexquill::form::PaneId pane) const override;
    void setPaneText(hexquill::form::PaneId pane, std::string_view text) override;
    std::size_t paneCapacity(hexquill::form::PaneId pane) const override;
    void selectPage(int index) override;
    void openInShell(std::string_view target) override;
    void closeApplication() override;
    void setStatusText(std::string_view text) override;
    std::optional<std::filesystem::path> askDumpToOpen() override;
    std::optional<std::filesystem::path> askFileForBytes() override;
    std::optional<hexquill::options::TableOptions>
    askTableOptions(const hexquill::options::OptionTexts& texts) override;
    int selectedPage() const;

protected:
    hexquill::form::FormView& handlerView() override { return *this; }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void createComponents();
    void createComponent(const hexquill::form::ComponentDesign& design);
    void layout();
    // The controls the Tab key stops at, in order, among those shown.
    std::vector<HWND> tabStops() const;
    // Moves the focus off a control that a page change hid.
    void keepFocusOnShownControl();
    // The focus to the first control of the page shown, else to the page
    // control.
    void focusShownPage();
    // The design's name of a control of the window (a pane's long text bar
    // counts as its pane), empty for none. A pane's control is replaced with
    // its text, so the focus is kept by name across a dialog or a message box.
    std::string_view nameOfControl(HWND hwnd) const;
    void focusByName(std::string_view name);

    HINSTANCE instance_;
    Options options_;
    HWND hwnd_ = nullptr;
    HWND statusBar_ = nullptr;
    HFONT windowFont_ = nullptr;
    HFONT paneFont_ = nullptr;
    HFONT labelFont_ = nullptr;
    HICON windowIcon_ = nullptr;
    std::unique_ptr<hexquill::win32::DesignMenu> menu_;
    std::unique_ptr<hexquill::win32::PageControl> pages_;
    std::map<std::string_view, HWND> controls_;
    std::map<std::string_view, std::unique_ptr<hexquill::win32::RichPane>> panes_;
    // The control that had the focus when the window was last deactivated.
    std::string_view focusWhenInactive_;
};

extern TForm1* Form1;

// Dispatches the thread's messages until the window asks to end; returns the
// exit code, 0.
int runMessageLoop(TForm1& form);
