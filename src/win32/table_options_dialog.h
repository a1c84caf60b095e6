#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "table_options/table_options.h"

namespace hexquill::win32 {

// The "Table options" dialog, built in code from the shared design of its
// fields: a label, a list or a text box (and a byte box beside a list with a
// "fill" choice), a hint and an error line per field, then OK and Cancel. OK
// checks every field as the converter checks its option; a field that does
// not read gets its message on its error line and the dialog stays open.
class TableOptionsDialog {
public:
    explicit TableOptionsDialog(const options::OptionTexts& texts);
    TableOptionsDialog(const TableOptionsDialog&) = delete;
    TableOptionsDialog& operator=(const TableOptionsDialog&) = delete;
    ~TableOptionsDialog();

    // Runs the dialog modally over owner; true when OK closed it.
    bool run(HWND owner);
    // Shows it modeless, for tests that drive it with messages; closed() says
    // when OK or Cancel ended it.
    HWND open(HWND owner);
    bool closed() const { return closed_; }
    bool accepted() const { return accepted_; }

    // The options read from the fields when OK closed the dialog.
    const options::TableOptions& options() const { return options_; }
    // What the fields say now.
    options::OptionTexts texts() const;

    HWND handle() const { return hwnd_; }
    HWND input(options::OptionField field) const { return inputOf(hwnd_, field); }
    // A field's list or text box in a dialog of this kind, for tests that
    // find the dialog on the screen.
    static HWND inputOf(HWND dialog, options::OptionField field);
    HWND byteBox(options::OptionField field) const; // null for a field without
    HWND errorLine(options::OptionField field) const;

private:
    static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
    void showTexts();
    void followChoice(options::OptionField field);
    void check();
    // Makes each shown error line as tall as its text, moving what lies below it.
    void fitErrorLines();
    void end(bool accepted);

    std::vector<WORD> template_;
    options::OptionTexts start_;
    options::TableOptions options_;
    HWND hwnd_ = nullptr;
    HBRUSH errorBackground_ = nullptr;
    // Every control where the template put it, and the dialog's size then.
    std::vector<std::pair<HWND, RECT>> placed_;
    SIZE size_{};
    bool modal_ = false;
    bool closed_ = false;
    bool accepted_ = false;
};

} // namespace hexquill::win32
