/*
 * Drives the Win32 table options dialog through window messages, as a user would, and checks what
 * it shows and gives back. `enter` sets a field's combo box, check box, byte box or edit box.
 * `pressOk` and the Cancel message close the dialog or leave it open. Each test first opens a
 * dialog built from an `OptionTexts`, since `handle`, `input`, `byteBox` and `errorLine` are read
 * from the open window. It then checks `closed`, `accepted`, `texts` and `options`, the error
 * lines, the focus, and where controls lie on screen. The tests cover layout, round trips of the
 * texts, the byte boxes, the converter's checks, long messages and Cancel.
 */
#include "win32/table_options_dialog.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>

#include "form/options_dialog_design.h"
#include "win32/wide_text.h"
#include "tests/common/option_printers.h"
#include "tests/common/test_names.h"

namespace {

namespace form = hexquill::form;
namespace options = hexquill::options;
using hexquill::win32::TableOptionsDialog;
using hexquill::win32::toUtf8;
using hexquill::win32::toWide;
using options::OptionField;
using options::OptionTexts;

// Starting texts shared by most tests; `DialogChecks` builds its expected result by changing one
// field of these, and Gaps starts as "fill=CC", so its byte box holds a byte from the start.
const OptionTexts kStart{"xxd", "blob", "8", "lower", "fill=CC", "error", "big", "1G"};

std::string textOf(HWND hwnd)
{
    // The buffer holds 511 characters plus the terminator; longer window text is cut, and the
    // zeroed buffer gives an empty string if nothing is read.
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return toUtf8(text);
}

// Sets a field as a user would: picks the choice the text names (the list
// tells the dialog, as a click does) and types the byte, or types the text.
void enter(TableOptionsDialog& dialog, OptionField field, const std::string& text)
{
    // The field's design decides the kind of control: no choices means a plain edit box that takes
    // the text as it is.
    const form::OptionFieldDesign& design = form::optionFieldDesign(field);
    if (design.choices.empty()) {
        SetWindowTextW(dialog.input(field), toWide(text).c_str());
        return;
    }
    // Splits the text into the index of the choice it names and the byte text that goes in the
    // byte box.
    const form::ChoiceState state = form::choiceStateOf(design, text);
    if (design.checkBox) {
        // A check box has two states: choice 1 checks it and any other index clears it.
        SendMessageW(dialog.input(field), BM_SETCHECK, state.choice == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
        return;
    }
    HWND list = dialog.input(field);
    // `CB_SETCURSEL` sends no `CBN_SELCHANGE` of its own, so the next message gives the dialog the
    // notice a click would, letting it enable or disable the byte box.
    SendMessageW(list, CB_SETCURSEL, state.choice, 0);
    SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    // The byte is typed last, after the selection notice, so it is the final text in the box;
    // fields without a byte box get a null handle and are skipped.
    if (HWND byte = dialog.byteBox(field))
        SetWindowTextW(byte, toWide(state.byteText).c_str());
}

void pressOk(TableOptionsDialog& dialog)
{
    // Sends the same `WM_COMMAND` the OK button sends; the dialog then closes, or stays open if a
    // field does not read.
    SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Checks the title, that every designed field has an input, that the inputs run top to bottom in
// design order, that each label sits just before its box, and that no error line shows at first.
TEST(TableOptionsDialog, ShowsTheFieldsInTheDesignsOrderWithTheirLabels)
{
    TableOptionsDialog dialog(kStart);
    ASSERT_TRUE(dialog.open(nullptr));
    EXPECT_EQ(textOf(dialog.handle()), "Table options");
    // Starts at -1 so the first input passes at any top of zero or more, and each later input must
    // lie strictly lower.
    int previousTop = -1;
    for (const form::OptionFieldDesign& design : form::optionFieldDesigns()) {
        HWND input = dialog.input(design.field);
        ASSERT_TRUE(input) << design.label;
        RECT place;
        GetWindowRect(input, &place);
        EXPECT_GT(place.top, previousTop) << design.label;
        previousTop = place.top;
        // The label comes just before its box, so its mnemonic moves there.
        HWND label = GetWindow(input, GW_HWNDPREV);
        EXPECT_EQ(textOf(label), design.label);
        EXPECT_FALSE(IsWindowVisible(dialog.errorLine(design.field))) << design.label;
    }
    // Name is typed text only, so it has no byte box.
    EXPECT_EQ(dialog.byteBox(OptionField::Name), nullptr);
}

class DialogTexts : public testing::TestWithParam<OptionTexts> {};

// Round trip: the texts a dialog opens with come back unchanged from `texts()`, and after OK from
// `options()` through `textsOf`.
TEST_P(DialogTexts, AreShownAndGivenBack)
{
    TableOptionsDialog dialog(GetParam());
    ASSERT_TRUE(dialog.open(nullptr));
    EXPECT_EQ(dialog.texts(), GetParam());
    // A byte box is enabled exactly when its field's text starts with "fill=".
    EXPECT_EQ(IsWindowEnabled(dialog.byteBox(OptionField::Gaps)) != FALSE, GetParam().gaps.starts_with("fill="));
    EXPECT_EQ(IsWindowEnabled(dialog.byteBox(OptionField::Unreadable)) != FALSE,
              GetParam().unreadable.starts_with("fill="));
    pressOk(dialog);
    EXPECT_TRUE(dialog.closed());
    EXPECT_TRUE(dialog.accepted());
    EXPECT_EQ(options::textsOf(dialog.options()), GetParam());
}

// Cases mix formats, empty and set line lengths, both hex cases, each gap and unreadable choice,
// and fill bytes; each test is named by its format.
INSTANTIATE_TEST_SUITE_P(Texts, DialogTexts,
                         testing::Values(OptionTexts{"auto", "data", "", "upper", "stop", "error", "auto", "1G"},
                                         OptionTexts{"windbg", "blob", "8", "lower", "fill=CC", "fill=00", "big", "1G"},
                                         OptionTexts{"gdb", "_x1", "32", "upper", "join", "fill=FF", "little", "1G"},
                                         OptionTexts{"hex", "data", "", "upper", "stop", "error", "auto", "1G", "join"}),
                         [](const auto& info) { return hexquill::test::testName(info.param.format); });

// Changing the choice enables or disables the byte box at once, and `texts()` reflects the change
// without OK being pressed.
TEST(TableOptionsDialog, TheByteBoxFollowsTheChoice)
{
    TableOptionsDialog dialog(kStart);
    ASSERT_TRUE(dialog.open(nullptr));
    enter(dialog, OptionField::Gaps, "join");
    EXPECT_FALSE(IsWindowEnabled(dialog.byteBox(OptionField::Gaps)));
    EXPECT_EQ(dialog.texts().gaps, "join");
    enter(dialog, OptionField::Gaps, "fill=0C");
    EXPECT_TRUE(IsWindowEnabled(dialog.byteBox(OptionField::Gaps)));
    EXPECT_EQ(dialog.texts().gaps, "fill=0C");
}

// A field that does not read keeps the dialog open with the converter's
// message on that field's error line only; set right, OK takes it.
struct CheckCase {
    OptionField field;
    std::string wrong;
    std::string messagePart;
    std::string right;
};

// Prints only the wrong text, so a failing case is named by what was typed.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << "'" << c.wrong << "'"; }

class DialogChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(DialogChecks, AreTheConvertersChecks)
{
    TableOptionsDialog dialog(kStart);
    ASSERT_TRUE(dialog.open(nullptr));
    enter(dialog, GetParam().field, GetParam().wrong);
    pressOk(dialog);
    // Asserted, because a closed dialog leaves no error lines to check.
    ASSERT_FALSE(dialog.closed());
    for (const form::OptionFieldDesign& design : form::optionFieldDesigns())
        EXPECT_EQ(IsWindowVisible(dialog.errorLine(design.field)) != FALSE, design.field == GetParam().field)
            << design.label;
    const std::string message = textOf(dialog.errorLine(GetParam().field));
    EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    EXPECT_EQ(message.find("--"), std::string::npos) << message;
    // Focus goes to the failing field, either to its input or to its byte box, since a Gaps
    // failure such as "fill=G" lies in the byte.
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == dialog.input(GetParam().field) || focus == dialog.byteBox(GetParam().field));

    enter(dialog, GetParam().field, GetParam().right);
    pressOk(dialog);
    EXPECT_TRUE(dialog.closed());
    EXPECT_TRUE(dialog.accepted());
    // The only change expected is the checked field's right text; `textOf` gives a reference to
    // that field's text.
    OptionTexts expected = kStart;
    options::textOf(expected, GetParam().field) = GetParam().right;
    EXPECT_EQ(options::textsOf(dialog.options()), expected);
}

// Empty is refused for Name, naming "empty", but accepted for PerLine; "fill=" with no byte is
// refused for both byte fields.
INSTANTIATE_TEST_SUITE_P(Fields, DialogChecks,
                         testing::Values(CheckCase{OptionField::Name, "9x", "'9x'", "x9"},
                                         CheckCase{OptionField::Name, "my table", "'my table'", "my_table"},
                                         CheckCase{OptionField::Name, "", "empty", "t"},
                                         CheckCase{OptionField::PerLine, "0", "'0'", "16"},
                                         CheckCase{OptionField::PerLine, "8x", "'8x'", ""},
                                         CheckCase{OptionField::Gaps, "fill=G", "'G'", "fill=0C"},
                                         CheckCase{OptionField::Gaps, "fill=", "no byte to fill with", "join"},
                                         CheckCase{OptionField::Unreadable, "fill=", "no byte to fill with", "fill=90"}),
                         [](const auto& info) { return hexquill::test::rowName(info.param.wrong, info.index); });

// Typed into the byte box as a user types: every character stays, so that
// "123" is refused, not cut to "12", and "0x41" shows whole and reads.
TEST(TableOptionsDialog, TheByteBoxKeepsWhatIsTypedAndShowsIt)
{
    // Only "0x41" and "7" read as a byte; "123" and "0x412" have too many digits and must keep the
    // dialog open.
    const struct {
        const char* typed;
        bool reads;
    } cases[] = {{"123", false}, {"0x41", true}, {"0x412", false}, {"7", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TableOptionsDialog dialog(kStart);
        ASSERT_TRUE(dialog.open(nullptr));
        HWND byte = dialog.byteBox(OptionField::Gaps);
        // The box is cleared so the typed characters are its only text.
        SetWindowTextW(byte, L"");
        // Each character goes in as `WM_CHAR`, so any limit the box puts on typing applies, which
        // `SetWindowTextW` would pass by.
        for (const char* at = c.typed; *at; ++at)
            SendMessageW(byte, WM_CHAR, static_cast<WPARAM>(*at), 0);
        std::string shown = textOf(byte);
        // Both sides are upper-cased, so the box may show hex letters in either case.
        for (char& ch : shown)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::string typed = c.typed;
        for (char& ch : typed)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(shown, typed);

        // The whole text fits the box's width.
        RECT area{};
        // Measures "0X41" in the box's own font against the box's formatting rectangle, so the
        // longest accepted form is seen whole.
        SendMessageW(byte, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        const HDC dc = GetDC(byte);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(byte, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, L"0X41", 4, &extent);
        SelectObject(dc, old);
        ReleaseDC(byte, dc);
        EXPECT_LE(extent.cx, area.right - area.left);

        pressOk(dialog);
        EXPECT_EQ(dialog.closed(), c.reads);
    }
}

// A message longer than its line is shown whole: the line grows, and what
// lies below it moves down.
TEST(TableOptionsDialog, ALongMessageIsShownWhole)
{
    TableOptionsDialog dialog(kStart);
    ASSERT_TRUE(dialog.open(nullptr));
    RECT okBefore{};
    GetWindowRect(GetDlgItem(dialog.handle(), IDOK), &okBefore);
    // Forty words make 240 characters, so the error line wraps over several lines if the message
    // quotes the text, as the PerLine checks expect.
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "eight ";
    enter(dialog, OptionField::PerLine, words);
    pressOk(dialog);
    ASSERT_FALSE(dialog.closed());
    HWND line = dialog.errorLine(OptionField::PerLine);
    const std::wstring message = toWide(textOf(line));
    RECT area{};
    GetClientRect(line, &area);
    // Starts with the line's width and no height; `DT_CALCRECT` with `DT_WORDBREAK` sets the
    // bottom to the height the wrapped message needs.
    RECT needed{0, 0, area.right, 0};
    const HDC dc = GetDC(line);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)));
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &needed, DT_CALCRECT | DT_WORDBREAK);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(line, dc);
    // Guards the test: a message that fits on one line would prove nothing about the line growing.
    ASSERT_GT(needed.bottom, metrics.tmHeight) << "a message of one line";
    EXPECT_GE(area.bottom, needed.bottom);
    RECT lineOnScreen{}, okAfter{};
    GetWindowRect(line, &lineOnScreen);
    GetWindowRect(GetDlgItem(dialog.handle(), IDOK), &okAfter);
    // The OK button must have moved down from where it was before the message showed.
    EXPECT_GT(okAfter.top, okBefore.top);
    RECT next{};
    GetWindowRect(dialog.input(OptionField::HexCase), &next);
    // The next field's box starts below the grown error line.
    EXPECT_GE(next.top, lineOnScreen.bottom);
    RECT client{};
    GetClientRect(dialog.handle(), &client);
    POINT okBottom{okAfter.left, okAfter.bottom};
    ScreenToClient(dialog.handle(), &okBottom);
    // OK's bottom, in client coordinates, still lies inside the dialog, so the dialog grew as
    // well.
    EXPECT_LE(okBottom.y, client.bottom);
}

// Cancel closes without accepting, and `options()` equals a default `TableOptions`: neither the
// edit nor the starting texts are kept.
TEST(TableOptionsDialog, CancelKeepsNothing)
{
    TableOptionsDialog dialog(kStart);
    ASSERT_TRUE(dialog.open(nullptr));
    enter(dialog, OptionField::Name, "other");
    SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(dialog.closed());
    EXPECT_FALSE(dialog.accepted());
    EXPECT_EQ(options::textsOf(dialog.options()), options::textsOf(options::TableOptions{}));
}

} // namespace
