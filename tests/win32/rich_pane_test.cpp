#include "rich_pane.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

// text with what put after the first place that holds after.
std::string insertedAfter(const std::string& text, const std::string& after, const std::string& what)
{
    const std::size_t at = text.find(after) + after.size();
    return text.substr(0, at) + what + text.substr(at);
}

// A pane that holds texts of 2,000 characters or more as long texts: the
// control gets only the rows around what is shown.
class LongTextPaneTest : public RichPaneTest {
protected:
    void SetUp() override
    {
        RichPaneTest::SetUp();
        pane_ = std::make_unique<RichPane>(parent_, RECT{0, 0, 400, 300},
                                           RichPane::Settings{true, true, font_, 1'000'000, 2'000});
        for (int i = 0; i < 500; ++i)
            text_ += "line " + std::to_string(i) + "\r\n";
    }
    void scroll(WORD request)
    {
        SendMessageW(pane_->handle(), WM_VSCROLL, request, reinterpret_cast<LPARAM>(pane_->longTextBar()));
    }
    SCROLLINFO barInfo()
    {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(pane_->longTextBar(), SB_CTL, &info);
        return info;
    }
    // The control's text as it holds it, paragraphs ended by CR.
    std::wstring controlText()
    {
        GETTEXTLENGTHEX lengthQuery{GTL_NUMCHARS | GTL_PRECISE, 1200};
        std::wstring text(static_cast<std::size_t>(SendMessageW(pane_->handle(), EM_GETTEXTLENGTHEX,
                                                                 reinterpret_cast<WPARAM>(&lengthQuery), 0)) + 1, L'\0');
        GETTEXTEX query{};
        query.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        query.codepage = 1200;
        text.resize(static_cast<std::size_t>(SendMessageW(pane_->handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query),
                                                          reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }
    // Puts the caret just after the first place in the control that holds what.
    void caretAfter(const std::wstring& what)
    {
        const std::wstring text = controlText();
        const std::size_t at = text.find(what);
        ASSERT_NE(at, std::wstring::npos) << "the control does not hold " << toUtf8(what);
        const auto caret = static_cast<WPARAM>(at + what.size());
        SendMessageW(pane_->handle(), EM_SETSEL, caret, static_cast<LPARAM>(caret));
    }

    std::string text_;
};

TEST_F(LongTextPaneTest, HoldsSomeRowsButGivesBackAndCopiesTheWholeText)
{
    pane_->setText(text_);
    ASSERT_TRUE(pane_->holdsLongText());
    EXPECT_LT(controlText().size(), text_.size() / 2);
    EXPECT_EQ(pane_->text(), text_);
    EXPECT_EQ(toUtf8(copyAll()), text_);
    ASSERT_TRUE(GetWindowLongPtrW(pane_->longTextBar(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(barInfo().nMax, 500) << "500 lines and the empty row after the last line end";
    EXPECT_FALSE(GetWindowLongPtrW(pane_->handle(), GWL_STYLE) & WS_VSCROLL) << "the pane's own bar only";
}

TEST_F(LongTextPaneTest, TheBarMovesTheViewOverTheWholeText)
{
    pane_->setText(text_);
    scroll(SB_BOTTOM);
    EXPECT_GT(pane_->topRow(), 450u);
    EXPECT_EQ(barInfo().nPos, static_cast<int>(pane_->topRow()));
    EXPECT_NE(controlText().find(L"line 499"), std::wstring::npos);
    const auto firstLine = SendMessageW(pane_->handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
    const auto firstCharacter = SendMessageW(pane_->handle(), EM_LINEINDEX, firstLine, 0);
    const std::wstring topLine = L"line " + std::to_wstring(pane_->topRow()) + L"\r";
    EXPECT_EQ(controlText().substr(static_cast<std::size_t>(firstCharacter), topLine.size()), topLine)
        << "the top row is the first line shown";

    scroll(SB_TOP);
    EXPECT_EQ(pane_->topRow(), 0u);
    scroll(SB_PAGEDOWN);
    scroll(SB_LINEDOWN);
    EXPECT_EQ(pane_->topRow(), static_cast<std::size_t>(barInfo().nPage) + 1);
    EXPECT_EQ(pane_->text(), text_) << "moving the view changes nothing";
}

TEST_F(LongTextPaneTest, TheWheelMovesTheViewAndTheBarFollows)
{
    pane_->setText(text_);
    for (int notch = 0; notch < 40; ++notch)
        SendMessageW(pane_->handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_GT(pane_->topRow(), 40u) << "past the rows first held";
    EXPECT_EQ(barInfo().nPos, static_cast<int>(pane_->topRow()));
    EXPECT_EQ(barInfo().nMax, 500);
}

TEST_F(LongTextPaneTest, AnEditFarDownStaysWhereItWasMadeAndTheRestStaysExact)
{
    pane_->setText(text_);
    scroll(SB_BOTTOM);
    caretAfter(L"line 480");
    SendMessageW(pane_->handle(), WM_CHAR, L'X', 0);
    scroll(SB_TOP);
    scroll(SB_BOTTOM);
    const std::string expected = insertedAfter(text_, "line 480", "X");
    EXPECT_EQ(pane_->text(), expected);
    EXPECT_NE(controlText().find(L"line 480X"), std::wstring::npos);
}

TEST_F(LongTextPaneTest, AnEditNotYetTakenBackIsInTheText)
{
    pane_->setText(text_);
    caretAfter(L"line 3");
    SendMessageW(pane_->handle(), WM_CHAR, L'Y', 0);
    const std::string expected = insertedAfter(text_, "line 3", "Y");
    EXPECT_EQ(pane_->text(), expected);
}

TEST_F(LongTextPaneTest, APartOfTheTextIsCopiedWithCrLfAsTheControlCopies)
{
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "line " + std::to_string(i) + (i % 2 ? "\n" : "\r");
    pane_->setText(text);
    caretAfter(L"line 1");
    CHARRANGE range{};
    SendMessageW(pane_->handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    range.cpMin -= 6;
    range.cpMax += 7; // CR "line 2"
    SendMessageW(pane_->handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    setClipboardText(parent_, L"");
    SendMessageW(pane_->handle(), WM_COPY, 0, 0);
    EXPECT_EQ(clipboardText(parent_).value_or(L"(nothing)"), L"line 1\r\nline 2");
}

TEST_F(LongTextPaneTest, APasteReplacesTheSelectionInTheWholeText)
{
    pane_->setText(text_);
    scroll(SB_BOTTOM);
    caretAfter(L"line 490");
    ASSERT_TRUE(setClipboardText(parent_, L"\n-pasted-"));
    SendMessageW(pane_->handle(), WM_PASTE, 0, 0);
    const std::string expected = insertedAfter(text_, "line 490", "\n-pasted-");
    EXPECT_EQ(pane_->text(), expected);

    pasteOverAll(L"short\r\n");
    EXPECT_FALSE(pane_->holdsLongText());
    EXPECT_EQ(pane_->text(), "short\r\n");
    pasteOverAll(toWide(text_));
    EXPECT_TRUE(pane_->holdsLongText());
    EXPECT_EQ(pane_->text(), text_);
    EXPECT_EQ(toUtf8(copyAll()), text_);
}

TEST_F(LongTextPaneTest, TypingOverTheWholeSelectionReplacesTheWholeText)
{
    pane_->setText(text_);
    SendMessageW(pane_->handle(), EM_SETSEL, 0, -1);
    SendMessageW(pane_->handle(), WM_CHAR, L'a', 0);
    EXPECT_FALSE(pane_->holdsLongText());
    EXPECT_EQ(pane_->text(), "a");
}

TEST_F(LongTextPaneTest, ALongLineIsCutIntoRowsTheControlDoesNotWrapAgainAtAnyWidth)
{
    const std::string line(5'000, 'x');
    pane_->setText(line);
    ASSERT_TRUE(pane_->holdsLongText());
    const auto rowLength = [&] { return controlText().find(L'\r'); };
    const auto expectOneLineAParagraph = [&] {
        const std::wstring held = controlText();
        const auto paragraphs = std::count(held.begin(), held.end(), L'\r') + 1;
        EXPECT_GT(paragraphs, 1);
        EXPECT_EQ(SendMessageW(pane_->handle(), EM_GETLINECOUNT, 0, 0), paragraphs);
    };
    expectOneLineAParagraph();
    const std::size_t wide = rowLength();

    MoveWindow(pane_->handle(), 0, 0, 200, 300, TRUE);
    expectOneLineAParagraph();
    EXPECT_LT(rowLength(), wide / 2 + 2);
    EXPECT_EQ(pane_->text(), line);
}

// Shift+Page Down, again and again, past the rows first held: the selection
// keeps its start while the control gets other rows.
TEST_F(LongTextPaneTest, AKeyboardSelectionGrowsPastTheRowsFirstHeld)
{
    std::string text;
    for (int i = 0; i < 5'000; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    pane_->setText(text);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    for (int page = 0; page < 30; ++page)
        SendMessageW(pane_->handle(), WM_KEYDOWN, VK_NEXT, 0);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_GT(pane_->topRow(), 500u);

    setClipboardText(parent_, L"");
    SendMessageW(pane_->handle(), WM_COPY, 0, 0);
    const std::string copied = toUtf8(clipboardText(parent_).value_or(L""));
    EXPECT_GT(std::count(copied.begin(), copied.end(), '\n'), 500);
    EXPECT_EQ(text.substr(0, copied.size()), copied) << "from the first line on";
}

// Edits the control makes itself, next to characters of two and four bytes
// and line ends of every kind, go back into the text at their place: before
// and after the control is given other rows.
struct ControlEditCase {
    const char* name;
    std::wstring_view caretAfter;
    int selected; // code units after the caret
    std::wstring_view typed;
    std::string_view before; // UTF-8, once in the text
    std::string_view after;
};

class LongTextControlEditTest : public LongTextPaneTest, public testing::WithParamInterface<ControlEditCase> {};

TEST_P(LongTextControlEditTest, GoesBackIntoTheTextAtItsPlace)
{
    // "line N é😀", ended by LF, CR LF and CR in turn.
    static const char* const lineEnds[] = {"\n", "\r\n", "\r"};
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "line " + std::to_string(i) + " \xC3\xA9\xF0\x9F\x98\x80" + lineEnds[i % 3];
    pane_->setText(text);
    scroll(SB_BOTTOM);
    caretAfter(std::wstring(GetParam().caretAfter));
    CHARRANGE range{};
    SendMessageW(pane_->handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    range.cpMax += GetParam().selected;
    SendMessageW(pane_->handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageW(pane_->handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::wstring(GetParam().typed).c_str()));

    const std::size_t at = text.find(GetParam().before);
    ASSERT_NE(at, std::string::npos);
    const std::string expected = text.substr(0, at) + std::string(GetParam().after) + text.substr(at + GetParam().before.size());
    EXPECT_EQ(pane_->text(), expected) << "while the control holds the edit";
    scroll(SB_TOP);
    scroll(SB_BOTTOM);
    EXPECT_EQ(pane_->text(), expected) << "after the control was given other rows";
}

INSTANTIATE_TEST_SUITE_P(, LongTextControlEditTest,
    testing::Values(
        ControlEditCase{"typed_after_a_surrogate_pair", L"line 250 \u00E9\U0001F600", 0, L"X",
                        "line 250 \xC3\xA9\xF0\x9F\x98\x80", "line 250 \xC3\xA9\xF0\x9F\x98\x80X"},
        ControlEditCase{"pair_replaced_by_two_bytes", L"line 250 \u00E9", 2, L"\u00FC",
                        "line 250 \xC3\xA9\xF0\x9F\x98\x80", "line 250 \xC3\xA9\xC3\xBC"},
        ControlEditCase{"lone_cr_deleted", L"line 251 \u00E9\U0001F600", 1, L"",
                        "\xF0\x9F\x98\x80\rline 252", "\xF0\x9F\x98\x80line 252"},
        ControlEditCase{"cr_lf_deleted", L"line 253 \u00E9\U0001F600", 1, L"",
                        "\xF0\x9F\x98\x80\r\nline 254", "\xF0\x9F\x98\x80line 254"},
        ControlEditCase{"line_end_typed", L"line 252 \u00E9", 0, L"\r",
                        "line 252 \xC3\xA9\xF0", "line 252 \xC3\xA9\r\xF0"},
        ControlEditCase{"across_a_line_end", L"line 255 ", 12, L"Z",
                        "line 255 \xC3\xA9\xF0\x9F\x98\x80\nline 256 ", "line 255 Z "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
