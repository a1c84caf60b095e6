#include "rich_pane.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include "clipboard.h"
#include "wide_text.h"

namespace {

using namespace hexquill::win32;

class RichPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        pane_ = std::make_unique<RichPane>(parent_, RECT{0, 0, 400, 300}, RichPane::Settings{true, true, font_, 1000});
    }
    void TearDown() override
    {
        pane_.reset();
        DestroyWindow(parent_);
    }

    // Pastes text from the clipboard over the whole content, as Ctrl+A, Ctrl+V.
    void pasteOverAll(const std::wstring& text)
    {
        ASSERT_TRUE(setClipboardText(parent_, text));
        SendMessageW(pane_->handle(), EM_SETSEL, 0, -1);
        SendMessageW(pane_->handle(), WM_PASTE, 0, 0);
    }
    std::wstring copyAll()
    {
        setClipboardText(parent_, L"");
        SendMessageW(pane_->handle(), EM_SETSEL, 0, -1);
        SendMessageW(pane_->handle(), WM_COPY, 0, 0);
        return clipboardText(parent_).value_or(L"(nothing)");
    }
    void typeAtEnd(wchar_t character)
    {
        SendMessageW(pane_->handle(), EM_SETSEL, -1, -1);
        SendMessageW(pane_->handle(), WM_CHAR, character, 0);
    }

    HWND parent_ = nullptr;
    HFONT font_ = nullptr;
    std::unique_ptr<RichPane> pane_;
};

struct PasteCase {
    const char* name;
    std::wstring_view pasted;
    std::string_view asItStands; // UTF-8
};

class RichPanePasteTest : public RichPaneTest, public testing::WithParamInterface<PasteCase> {};

// Whatever the control makes of line ends and separators, the pasted text is
// what the pane gives back, and copying the whole of it gives it exactly.
TEST_P(RichPanePasteTest, KeepsThePasteExactlyWhileUnchanged)
{
    const std::wstring pasted(GetParam().pasted);
    pasteOverAll(pasted);
    EXPECT_EQ(pane_->text(), GetParam().asItStands);
    EXPECT_EQ(copyAll(), pasted);
}

INSTANTIATE_TEST_SUITE_P(, RichPanePasteTest,
    testing::Values(
        PasteCase{"crlf_no_final_line_end", L"00401000  55 8B\r\n00401008  EC", "00401000  55 8B\r\n00401008  EC"},
        PasteCase{"lf", L"a\nb\n", "a\nb\n"},
        PasteCase{"lone_cr", L"a\rb", "a\rb"},
        PasteCase{"separators_and_nbsp", L"a\u00A0b\u2028c\u2029d\r\n", "a\xC2\xA0" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d\r\n"},
        PasteCase{"rtf_lookalike_stays_text", L"{\\rtf1 x}\r\n", "{\\rtf1 x}\r\n"},
        PasteCase{"outside_bmp", L"\U0001F600 \u0416", "\xF0\x9F\x98\x80 \xD0\x96"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RichPaneTest, AnEditDropsTheKeptPasteAndTheControlsTextCounts)
{
    pasteOverAll(L"a\r\nb");
    typeAtEnd(L'c');
    // The control ends its paragraphs with a lone CR, a line end for the engine.
    EXPECT_EQ(pane_->text(), "a\rbc");
    EXPECT_EQ(copyAll(), L"a\r\nbc");
}

TEST_F(RichPaneTest, APasteIntoPartOfTheTextIsNotKeptExactly)
{
    pasteOverAll(L"ab");
    ASSERT_TRUE(setClipboardText(parent_, L"x\r\ny"));
    SendMessageW(pane_->handle(), EM_SETSEL, 1, 1);
    SendMessageW(pane_->handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(pane_->text(), "ax\ryb");
}

TEST_F(RichPaneTest, SetTextIsReadBackAndCopiedWithTheControlsLineEnds)
{
    pane_->setText("db 055h\ndb 06Ah\n");
    EXPECT_EQ(pane_->text(), "db 055h\ndb 06Ah\n");
    EXPECT_EQ(copyAll(), L"db 055h\r\ndb 06Ah\r\n");
    pane_->setText("{\\rtf1 plain}");
    EXPECT_EQ(copyAll(), L"{\\rtf1 plain}");
}

TEST_F(RichPaneTest, TheControlTakesNoMoreThanTheCapacity)
{
    EXPECT_EQ(SendMessageW(pane_->handle(), EM_GETLIMITTEXT, 0, 0), 1000);
    EXPECT_EQ(pane_->capacity(), 1000u);
}

TEST_F(RichPaneTest, HasThePaneSettings)
{
    wchar_t className[64] = {};
    GetClassNameW(pane_->handle(), className, 64);
    EXPECT_STREQ(className, L"RichEdit20W");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(pane_->handle(), GWL_STYLE));
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & ES_AUTOHSCROLL) << "word wrap";
    EXPECT_FALSE(style & ES_DISABLENOSCROLL) << "the bar only while needed";
    EXPECT_FALSE(style & ES_NOHIDESEL) << "selection hidden without focus";
}

TEST_F(RichPaneTest, TheVerticalBarShowsOnlyWhileTheTextIsTallerAndLongLinesWrap)
{
    const auto hasStyle = [&](DWORD style) {
        return (static_cast<DWORD>(GetWindowLongPtrW(pane_->handle(), GWL_STYLE)) & style) != 0;
    };
    pane_->setText(std::string(600, 'x'));
    EXPECT_FALSE(hasStyle(WS_VSCROLL));
    EXPECT_FALSE(hasStyle(WS_HSCROLL));
    EXPECT_GT(SendMessageW(pane_->handle(), EM_GETLINECOUNT, 0, 0), 1) << "the long line wraps";
    std::string tall;
    for (int i = 0; i < 100; ++i)
        tall += "line\n";
    pane_->setText(tall);
    EXPECT_TRUE(hasStyle(WS_VSCROLL));
    pane_->setText("");
    EXPECT_FALSE(hasStyle(WS_VSCROLL));

    RichPane barless(parent_, RECT{0, 0, 400, 300}, RichPane::Settings{true, false, font_, 1000});
    barless.setText(tall);
    EXPECT_FALSE(GetWindowLongPtrW(barless.handle(), GWL_STYLE) & WS_VSCROLL);
}

} // namespace
