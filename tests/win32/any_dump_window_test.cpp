#include "win32/main_window.h"

#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/streaming/stream_converter.h"
#include "conversion/writers/byte_writers.h"
#include "form/form_design.h"
#include "win32/clipboard.h"
#include "win32/desktop_calls.h"
#include "win32/table_options_dialog.h"
#include "win32/wide_text.h"
#include "tests/common/any_dump_window_cases.h"
#include "tests/common/test_names.h"
#include "tests/common/test_names.h"

namespace {

namespace form = hexquill::form;
using form::PaneId;
using hexquill::win32::desktopCalls;
using hexquill::win32::toUtf8;
using hexquill::win32::toWide;
using hexquill::options::OptionField;
using hexquill::win32::TableOptionsDialog;
using namespace hexquill::test;
const std::string& kDump = kAnyDump;

std::vector<std::wstring> errorBoxes;

int WINAPI recordErrorBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    errorBoxes.emplace_back(text);
    return IDOK;
}

// Records the box and leaves the focus as a real one does: off the owner's
// controls while it is open, on the owner itself when it closes.
int WINAPI recordModalErrorBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    EnableWindow(owner, FALSE);
    SetFocus(nullptr);
    EnableWindow(owner, TRUE);
    SetFocus(owner);
    return recordErrorBox(owner, text, caption, type);
}

// What the open and save dialogs answer: a path, or a cancel when empty.
std::filesystem::path dialogAnswer;
int dialogsShown = 0;

BOOL WINAPI answerFileDialog(LPOPENFILENAMEW dialog)
{
    ++dialogsShown;
    if (dialogAnswer.empty())
        return FALSE;
    const std::wstring path = dialogAnswer.wstring();
    if (path.size() + 1 > dialog->nMaxFile)
        return FALSE;
    path.copy(dialog->lpstrFile, path.size());
    dialog->lpstrFile[path.size()] = L'\0';
    return TRUE;
}

// Runs act on the thread's "Table options" dialog once the dialog's own
// message loop runs.
std::function<void(HWND)> onDialog;

void CALLBACK findDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = FindWindowW(L"#32770", L"Table options");
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    onDialog(dialog);
}

class AnyDumpWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        errorBoxes.clear();
        dialogAnswer.clear();
        dialogsShown = 0;
        desktopCalls().messageBox = recordErrorBox;
        desktopCalls().getOpenFileName = answerFileDialog;
        desktopCalls().getSaveFileName = answerFileDialog;
        folder_ = std::filesystem::temp_directory_path() /
                  ("hexquill-window-" + std::to_string(GetCurrentProcessId()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        start();
    }
    void TearDown() override
    {
        form_.reset();
        desktopCalls() = {};
        std::filesystem::remove_all(folder_);
    }

    void start()
    {
        form_.reset();
        TForm1::Options options;
        options.settingsFile = settingsFile();
        options.paneCapacity = capacity_;
        form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr), options);
    }
    std::filesystem::path settingsFile() const { return folder_ / "Hexquill" / "settings.ini"; }

    HWND control(std::string_view name) const { return form_->control(name); }
    void paste(const std::string& text)
    {
        ASSERT_TRUE(hexquill::win32::setClipboardText(form_->handle(), toWide(text)));
        SendMessageW(control("RichEdit1"), EM_SETSEL, 0, -1);
        SendMessageW(control("RichEdit1"), WM_PASTE, 0, 0);
    }
    void choose(std::string_view menuItem)
    {
        const UINT command = form_->menu().command(menuItem);
        ASSERT_NE(command, 0u) << menuItem;
        SendMessageW(form_->handle(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }
    std::string status() const
    {
        wchar_t text[256] = {};
        SendMessageW(control("StatusBar1"), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return toUtf8(text);
    }
    // The pane's text with the line ends the engine writes.
    std::string text(PaneId pane) const
    {
        std::string t = form_->paneText(pane);
        std::string out;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '\r') {
                out += '\n';
                if (i + 1 < t.size() && t[i + 1] == '\n')
                    ++i;
            } else {
                out += t[i];
            }
        }
        return out;
    }

    std::filesystem::path folder_;
    std::size_t capacity_ = hexquill::kDefaultPaneCapacity;
    std::unique_ptr<TForm1> form_;
};

class AnyDumpCases : public AnyDumpWindowTest, public testing::WithParamInterface<AnyDumpWindowCase> {};

// Does the case's acts as a user would and compares what the window shows.
TEST_P(AnyDumpCases, ShowWhatTheUserDid)
{
    for (const WindowStep& step : GetParam().steps) {
        switch (step.act.kind) {
        case WindowAct::Paste:
            form_->selectPage(form::kInputPage);
            paste(step.act.text);
            break;
        case WindowAct::Type:
            form_->setPaneText(PaneId::Input, step.act.text);
            break;
        case WindowAct::Open:
            dialogAnswer = folder_ / "dump.txt";
            std::ofstream(dialogAnswer, std::ios::binary) << step.act.text;
            choose("Opendump1");
            break;
        case WindowAct::Choose:
            choose(step.act.text);
            break;
        case WindowAct::OutputHolds:
            form_->setPaneText(PaneId::Output, step.act.text);
            break;
        }
        if (!step.then)
            continue;
        SCOPED_TRACE(std::to_string(&step - GetParam().steps.data()) + ": " + step.act.text);
        const WindowView& view = *step.then;
        EXPECT_EQ(text(PaneId::Input), view.input);
        EXPECT_EQ(text(PaneId::Output), view.output);
        EXPECT_EQ(form_->selectedPage(), view.page);
        EXPECT_EQ(status(), view.status);
        ASSERT_EQ(errorBoxes.size(), view.errorBoxes);
        if (!errorBoxes.empty()) {
            EXPECT_TRUE(toUtf8(errorBoxes.back()).starts_with(view.lastErrorStart)) << toUtf8(errorBoxes.back());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AnyDumpCases, testing::ValuesIn(anyDumpWindowCases()), CaseName());

// After the error box the keys go on to the input pane: a paste there
// replaces the paste that did not read.
TEST_F(AnyDumpWindowTest, TheInputPaneHasTheFocusAgainAfterTheErrorBox)
{
    desktopCalls().messageBox = recordModalErrorBox;
    form_->show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->handle());
    SetFocus(control("RichEdit1"));
    // WinDbg's line for memory that could not be read.
    std::string unreadable = "00401000 ";
    for (int i = 0; i < 16; ++i)
        unreadable += i == 8 ? "-??" : " ??";
    paste(unreadable + "  " + std::string(16, '?') + "\n");
    choose("Anydump_c");
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(GetFocus(), control("RichEdit1"));
}

TEST_F(AnyDumpWindowTest, TableOptionsAreKeptAcrossARestart)
{
    onDialog = [](HWND dialog) {
        HWND name = TableOptionsDialog::inputOf(dialog, OptionField::Name);
        SetWindowTextW(name, L"blob");
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    SetTimer(nullptr, 0, 50, findDialog);
    choose("Tableoptions1");
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_NE(fileText(settingsFile()).find("\nname=blob\n"), std::string::npos);

    start();
    paste(kDump);
    choose("Anydump_c");
    EXPECT_NE(text(PaneId::Output).find("blob"), std::string::npos) << text(PaneId::Output);

    // The dialog shows what was kept; Cancel keeps it.
    std::string shown;
    onDialog = [&shown](HWND dialog) {
        wchar_t name[64] = {};
        GetWindowTextW(TableOptionsDialog::inputOf(dialog, OptionField::Name), name, 64);
        shown = toUtf8(name);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    SetTimer(nullptr, 0, 50, findDialog);
    choose("Tableoptions1");
    EXPECT_EQ(shown, "blob");
    EXPECT_NE(fileText(settingsFile()).find("\nname=blob\n"), std::string::npos);
}

TEST_F(AnyDumpWindowTest, SaveBytesWritesTheExactBinary)
{
    paste(kDump);
    dialogAnswer = folder_ / "bytes.bin";
    choose("Savebytesas1");
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_EQ(fileText(dialogAnswer), dumpedBytes());
    EXPECT_EQ(text(PaneId::Input), kDump);

    // A reading that stops asks for no file.
    paste(kGapDump);
    choose("Savebytesas1");
    EXPECT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(dialogsShown, 1);
}

// The save dialog answers a name without extension with "Binary files"
// chosen (the first filter), then with "All files".
DWORD chosenFilter = 1;

BOOL WINAPI answerSaveWithFilter(LPOPENFILENAMEW dialog)
{
    dialog->nFilterIndex = chosenFilter;
    return answerFileDialog(dialog);
}

TEST_F(AnyDumpWindowTest, SaveBytesAddsBinWithTheBinaryFilesFilter)
{
    desktopCalls().getSaveFileName = answerSaveWithFilter;
    paste(kDump);
    dialogAnswer = folder_ / "bytes";
    chosenFilter = 1;
    choose("Savebytesas1");
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_EQ(fileText(folder_ / "bytes.bin"), dumpedBytes());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "bytes"));
    EXPECT_EQ(status(), "Read 32 bytes (xxd, 00001000-0000101F); saved as 'bytes.bin'");

    chosenFilter = 2;
    choose("Savebytesas1");
    EXPECT_EQ(fileText(folder_ / "bytes"), dumpedBytes());
}

// A file dialog leaves the focus on the window when it closes, and the input
// pane gets a new control with the file's text: that control gets the focus.
BOOL WINAPI answerLeavingTheFocusOnTheOwner(LPOPENFILENAMEW dialog)
{
    SetFocus(dialog->hwndOwner);
    return answerFileDialog(dialog);
}

TEST_F(AnyDumpWindowTest, ThePaneHasTheFocusAfterOpenDumpAndARefusedPaste)
{
    desktopCalls().getOpenFileName = answerLeavingTheFocusOnTheOwner;
    desktopCalls().messageBox = recordModalErrorBox;
    form_->show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->handle());
    dialogAnswer = folder_ / "dump.txt";
    std::ofstream(dialogAnswer, std::ios::binary) << kDump;
    paste("as pasted");
    for (const PaneId from : {PaneId::Input, PaneId::Output}) {
        form_->selectPage(from == PaneId::Input ? form::kInputPage : form::kOutputPage);
        SetFocus(control(from == PaneId::Input ? "RichEdit1" : "RichEdit2"));
        choose("Opendump1");
        ASSERT_EQ(text(PaneId::Input), kDump);
        EXPECT_EQ(GetFocus(), control("RichEdit1"));
        form_->setPaneText(PaneId::Input, "as pasted");
    }

    // A paste too big for the pane: after the error box, the pane.
    capacity_ = 64;
    start();
    form_->show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->handle());
    SetFocus(control("RichEdit1"));
    paste(std::string(100, 'a'));
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(GetFocus(), control("RichEdit1"));
}

TEST_F(AnyDumpWindowTest, OpenDumpFillsTheInputPageOrLeavesIt)
{
    dialogAnswer = folder_ / "dump.txt";
    std::ofstream(dialogAnswer, std::ios::binary) << kDump;
    paste("as pasted");
    choose("Opendump1");
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_EQ(text(PaneId::Input), kDump);

    // A file bigger than the pane holds: the error box, the page as it was.
    capacity_ = kDump.size() - 1;
    start();
    paste("as pasted");
    form_->selectPage(form::kOutputPage);
    choose("Opendump1");
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_NE(toUtf8(errorBoxes[0]).find("dump.txt"), std::string::npos) << toUtf8(errorBoxes[0]);
    EXPECT_EQ(text(PaneId::Input), "as pasted");
    EXPECT_EQ(form_->selectedPage(), form::kOutputPage);
}

} // namespace
