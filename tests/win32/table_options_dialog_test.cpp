#include "table_options_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "options_dialog_design.h"
#include "wide_text.h"

namespace {

namespace form = hexquill::form;
namespace options = hexquill::options;
using hexquill::win32::TableOptionsDialog;
using hexquill::win32::toUtf8;
using hexquill::win32::toWide;
using options::OptionField;
using options::OptionTexts;

const OptionTexts kStart{"xxd", "blob", "8", "lower", "fill=CC", "error", "big", "1G"};

std::string textOf(HWND hwnd)
{
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return toUtf8(text);
}

// Sets a field as a user would: picks the choice the text names (the list
// tells the dialog, as a click does) and types the byte, or types the text.
void enter(TableOptionsDialog& dialog, OptionField field, const std::string& text)
{
    const form::OptionFieldDesign& design = form::optionFieldDesign(field);
    if (design.choices.empty()) {
        SetWindowTextW(dialog.input(field), toWide(text).c_str());
        return;
    }
    const form::ChoiceState state = form::choiceStateOf(design, text);
    if (design.checkBox) {
        SendMessageW(dialog.input(field), BM_SETCHECK, state.choice == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
        return;
    }
    HWND list = dialog.input(field);
    SendMessageW(list, CB_SETCURSEL, state.choice, 0);
    SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    if (HWND byte = dialog.byteBox(field))
        SetWindowTextW(byte, toWide(state.byteText).c_str());
}

void pressOk(TableOptionsDialog& dialog)
{
    SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST(TableOptionsDialog, ShowsTheFieldsInTheDesignsOrderWithTheirLabels)
{
    TableOptionsDialog dialog(kStart);
    ASSERT_TRUE(dialog.open(nullptr));
    EXPECT_EQ(textOf(dialog.handle()), "Table options");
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
    EXPECT_EQ(dialog.byteBox(OptionField::Name), nullptr);
}

class DialogTexts : public testing::TestWithParam<OptionTexts> {};

TEST_P(DialogTexts, AreShownAndGivenBack)
{
    TableOptionsDialog dialog(GetParam());
    ASSERT_TRUE(dialog.open(nullptr));
    EXPECT_EQ(dialog.texts(), GetParam());
    EXPECT_EQ(IsWindowEnabled(dialog.byteBox(OptionField::Gaps)) != FALSE, GetParam().gaps.starts_with("fill="));
    EXPECT_EQ(IsWindowEnabled(dialog.byteBox(OptionField::Unreadable)) != FALSE,
              GetParam().unreadable.starts_with("fill="));
    pressOk(dialog);
    EXPECT_TRUE(dialog.closed());
    EXPECT_TRUE(dialog.accepted());
    EXPECT_EQ(options::textsOf(dialog.options()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, DialogTexts,
                         testing::Values(OptionTexts{"auto", "data", "", "upper", "stop", "error", "auto", "1G"},
                                         OptionTexts{"windbg", "blob", "8", "lower", "fill=CC", "fill=00", "big", "1G"},
                                         OptionTexts{"gdb", "_x1", "32", "upper", "join", "fill=FF", "little", "1G"},
                                         OptionTexts{"hex", "data", "", "upper", "stop", "error", "auto", "1G", "join"}));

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

class DialogChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(DialogChecks, AreTheConvertersChecks)
{
    TableOptionsDialog dialog(kStart);
    ASSERT_TRUE(dialog.open(nullptr));
    enter(dialog, GetParam().field, GetParam().wrong);
    pressOk(dialog);
    ASSERT_FALSE(dialog.closed());
    for (const form::OptionFieldDesign& design : form::optionFieldDesigns())
        EXPECT_EQ(IsWindowVisible(dialog.errorLine(design.field)) != FALSE, design.field == GetParam().field)
            << design.label;
    const std::string message = textOf(dialog.errorLine(GetParam().field));
    EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == dialog.input(GetParam().field) || focus == dialog.byteBox(GetParam().field));

    enter(dialog, GetParam().field, GetParam().right);
    pressOk(dialog);
    EXPECT_TRUE(dialog.closed());
    EXPECT_TRUE(dialog.accepted());
    OptionTexts expected = kStart;
    options::textOf(expected, GetParam().field) = GetParam().right;
    EXPECT_EQ(options::textsOf(dialog.options()), expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, DialogChecks,
                         testing::Values(CheckCase{OptionField::Name, "9x", "'9x'", "x9"},
                                         CheckCase{OptionField::Name, "my table", "'my table'", "my_table"},
                                         CheckCase{OptionField::Name, "", "empty", "t"},
                                         CheckCase{OptionField::PerLine, "0", "'0'", "16"},
                                         CheckCase{OptionField::PerLine, "8x", "'8x'", ""},
                                         CheckCase{OptionField::Gaps, "fill=G", "'fill=G'", "fill=0C"},
                                         CheckCase{OptionField::Gaps, "fill=", "'fill='", "join"},
                                         CheckCase{OptionField::Unreadable, "fill=", "''", "fill=90"}));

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
