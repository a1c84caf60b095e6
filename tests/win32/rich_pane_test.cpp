/*
 * Tests RichPane by sending it window messages and keystrokes on the test thread, then comparing
 * its UTF-8 text(), its control's own text and the clipboard with expected strings. RichPaneTest
 * gives each test a hidden parent window and a 400x300 pane. LongTextPaneTest rebuilds the pane
 * with a 2,000-character threshold, so the control holds only some rows and the pane's own scroll
 * bar moves them. The parameterized suites cover pastes, mouse drags, edits near multi-unit
 * characters, replace-all with undo, keys at row cuts and the paste capacity. Helpers share the
 * system clipboard and the thread's keyboard state, so every helper that sets a modifier clears it
 * again.
 */
#include "win32/rich_pane.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "win32/clipboard.h"
#include "win32/desktop_calls.h"
#include "win32/wide_text.h"
#include "tests/common/test_names.h"

namespace {

using namespace hexquill::win32;

// Fixture shared by every suite here: helpers act on pane_->handle() with synchronous
// SendMessageW, so each effect is done before the helper returns.
class RichPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The parent is never given WS_VISIBLE, so the pane sits in a hidden window; it serves as
        // the control's parent and as the clipboard owner passed to the clipboard helpers.
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        // A stock font is shared and not owned, so TearDown never deletes it.
        font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        // The last field, 1000, is the capacity that TheControlTakesNoMoreThanTheCapacity reads
        // back from the control.
        pane_ = std::make_unique<RichPane>(parent_, RECT{0, 0, 400, 300}, RichPane::Settings{true, true, font_, 1000});
    }
    void TearDown() override
    {
        // The pane goes first: DestroyWindow on the parent also destroys its child windows, which
        // would remove the control before the pane is released.
        pane_.reset();
        DestroyWindow(parent_);
    }

    // Pastes text from the clipboard over the whole content, as Ctrl+A, Ctrl+V.
    void pasteOverAll(const std::wstring& text)
    {
        // A failed ASSERT inside a void helper returns only from the helper, and gtest still marks
        // the test failed.
        ASSERT_TRUE(setClipboardText(parent_, text));
        // Start 0 and end -1 select everything, so the paste replaces the whole content; that is
        // the case the paste tests expect to be given back exactly.
        SendMessageW(pane_->handle(), EM_SETSEL, 0, -1);
        SendMessageW(pane_->handle(), WM_PASTE, 0, 0);
    }
    std::wstring copyAll()
    {
        // Emptying the clipboard first means a WM_COPY that puts nothing there reads back as an
        // empty string, not as an earlier test's text.
        setClipboardText(parent_, L"");
        SendMessageW(pane_->handle(), EM_SETSEL, 0, -1);
        SendMessageW(pane_->handle(), WM_COPY, 0, 0);
        return clipboardText(parent_).value_or(L"(nothing)");
    }
    // A key pressed with the modifier keys held (VK_CONTROL, VK_SHIFT).
    void press(WPARAM key, std::initializer_list<int> modifiers = {})
    {
        // Modifiers are faked in the thread's keyboard state: the high bit 0x80 marks a key as
        // down for GetKeyState, which the control checks while it handles WM_KEYDOWN.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        for (const int modifier : modifiers)
            keys[modifier] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(pane_->handle(), WM_KEYDOWN, key, 0);
        // The modifiers are set back to up afterwards so later presses and tests do not see them
        // stuck.
        for (const int modifier : modifiers)
            keys[modifier] = 0;
        SetKeyboardState(keys);
    }
    std::wstring copySelection()
    {
        // Unlike copyAll, the selection is left as it is, and the clipboard is preset to
        // "(nothing)" so a copy of an empty selection shows as that marker.
        setClipboardText(parent_, L"(nothing)");
        SendMessageW(pane_->handle(), WM_COPY, 0, 0);
        return clipboardText(parent_).value_or(L"(no text)");
    }
    void typeAtEnd(wchar_t character)
    {
        SendMessageW(pane_->handle(), EM_SETSEL, -1, -1);
        SendMessageW(pane_->handle(), WM_CHAR, character, 0);
    }

    HWND parent_ = nullptr;
    HFONT font_ = nullptr;
    // Held through unique_ptr so derived fixtures and the capacity test can swap in a pane with
    // other Settings.
    std::unique_ptr<RichPane> pane_;
};

// One paste case: the UTF-16 clipboard text and the UTF-8 text() expected straight after pasting
// it over everything.
struct PasteCase {
    const char* name;
    std::wstring_view pasted;
    std::string_view asItStands; // UTF-8
};

// Lets gtest print only the case name in failure messages instead of the struct's bytes.
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class RichPanePasteTest : public RichPaneTest, public testing::WithParamInterface<PasteCase> {};

// Whatever the control makes of line ends and separators, the pasted text is
// what the pane gives back, and copying the whole of it gives it exactly.
TEST_P(RichPanePasteTest, KeepsThePasteExactlyWhileUnchanged)
{
    const std::wstring pasted(GetParam().pasted);
    pasteOverAll(pasted);
    // text() must keep the pasted line ends as given, although the control stores each paragraph
    // end as a lone CR.
    EXPECT_EQ(pane_->text(), GetParam().asItStands);
    EXPECT_EQ(copyAll(), pasted);
}

// Each case's expected UTF-8 matches its pasted UTF-16 byte for byte: LF, lone CR, an RTF header
// as plain text and a character stored as a surrogate pair.
INSTANTIATE_TEST_SUITE_P(, RichPanePasteTest,
    testing::Values(
        PasteCase{"crlf_no_final_line_end", L"00401000  55 8B\r\n00401008  EC", "00401000  55 8B\r\n00401008  EC"},
        PasteCase{"lf", L"a\nb\n", "a\nb\n"},
        PasteCase{"lone_cr", L"a\rb", "a\rb"},
        PasteCase{"separators_and_nbsp", L"a\u00A0b\u2028c\u2029d\r\n", "a\xC2\xA0" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d\r\n"},
        PasteCase{"rtf_lookalike_stays_text", L"{\\rtf1 x}\r\n", "{\\rtf1 x}\r\n"},
        PasteCase{"outside_bmp", L"\U0001F600 \u0416", "\xF0\x9F\x98\x80 \xD0\x96"}),
    hexquill::test::CaseName());

TEST_F(RichPaneTest, AnEditDropsTheKeptPasteAndTheControlsTextCounts)
{
    // After the paste over everything, the typed character is an edit, so text() is read from the
    // control instead of the kept paste.
    pasteOverAll(L"a\r\nb");
    typeAtEnd(L'c');
    // The control ends its paragraphs with a lone CR, a line end for the engine.
    EXPECT_EQ(pane_->text(), "a\rbc");
    // A copy turns the control's CR paragraph end back into CR LF, as the control does.
    EXPECT_EQ(copyAll(), L"a\r\nbc");
}

TEST_F(RichPaneTest, APasteIntoPartOfTheTextIsNotKeptExactly)
{
    pasteOverAll(L"ab");
    ASSERT_TRUE(setClipboardText(parent_, L"x\r\ny"));
    // The caret at 1 with an empty selection inserts into "ab" rather than replacing it, so the
    // pasted CR LF becomes the control's single CR: "a" + "x\ry" + "b".
    SendMessageW(pane_->handle(), EM_SETSEL, 1, 1);
    SendMessageW(pane_->handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(pane_->text(), "ax\ryb");
}

TEST_F(RichPaneTest, SetTextIsReadBackAndCopiedWithTheControlsLineEnds)
{
    // setText keeps its LF line ends for text(), while the copy gives CR LF.
    pane_->setText("db 055h\ndb 06Ah\n");
    EXPECT_EQ(pane_->text(), "db 055h\ndb 06Ah\n");
    EXPECT_EQ(copyAll(), L"db 055h\r\ndb 06Ah\r\n");
    // A string that starts like RTF is set as plain characters, so the copy is exactly that
    // string.
    pane_->setText("{\\rtf1 plain}");
    EXPECT_EQ(copyAll(), L"{\\rtf1 plain}");
}

TEST_F(RichPaneTest, TheControlTakesNoMoreThanTheCapacity)
{
    // The capacity from Settings is both the control's text limit and the pane's capacity().
    EXPECT_EQ(SendMessageW(pane_->handle(), EM_GETLIMITTEXT, 0, 0), 1000);
    EXPECT_EQ(pane_->capacity(), 1000u);
}

TEST_F(RichPaneTest, HasThePaneSettings)
{
    wchar_t className[64] = {};
    GetClassNameW(pane_->handle(), className, 64);
    // RichEdit20W is the Unicode class of the rich edit control; the style checks fix multiline,
    // word wrap and a vertical bar shown only while needed.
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
    // 600 characters on one line do not fit 400 pixels, so the line must wrap (more than one line)
    // instead of gaining a horizontal bar.
    pane_->setText(std::string(600, 'x'));
    EXPECT_FALSE(hasStyle(WS_VSCROLL));
    EXPECT_FALSE(hasStyle(WS_HSCROLL));
    EXPECT_GT(SendMessageW(pane_->handle(), EM_GETLINECOUNT, 0, 0), 1) << "the long line wraps";
    std::string tall;
    for (int i = 0; i < 100; ++i)
        tall += "line\n";
    // 100 lines are taller than the 300-pixel pane, so WS_VSCROLL appears; the empty text
    // afterwards removes it again.
    pane_->setText(tall);
    EXPECT_TRUE(hasStyle(WS_VSCROLL));
    pane_->setText("");
    EXPECT_FALSE(hasStyle(WS_VSCROLL));

    // Same size and font but the second flag false: even the tall text gives it no WS_VSCROLL. It
    // is a local, destroyed before TearDown destroys the parent.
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
    // The base SetUp's pane is replaced (assignment destroys it) by one with capacity 1,000,000
    // and the 2,000 threshold. text_ is 500 CR LF lines: 10 of 8 bytes, 90 of 9 and 400 of 10,
    // 4,890 bytes in all, well past 2,000.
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
        // Sends to the control the notice a scroll-bar control gives its parent, with the bar's
        // handle in lParam, so the pane treats it as a move of its own long-text bar.
        SendMessageW(pane_->handle(), WM_VSCROLL, request, reinterpret_cast<LPARAM>(pane_->longTextBar()));
    }
    SCROLLINFO barInfo()
    {
        // The bar is a separate scroll-bar window, hence SB_CTL on its own handle.
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(pane_->longTextBar(), SB_CTL, &info);
        return info;
    }
    // The control's text as it holds it, paragraphs ended by CR.
    std::wstring controlText()
    {
        // Two steps: EM_GETTEXTLENGTHEX in code page 1200 (UTF-16) counts the characters, one more
        // is added for the terminating NUL, and EM_GETTEXTEX returns the number it copied without
        // the NUL, to which the string is trimmed.
        GETTEXTLENGTHEX lengthQuery{GTL_NUMCHARS | GTL_PRECISE, 1200};
        std::wstring text(static_cast<std::size_t>(SendMessageW(pane_->handle(), EM_GETTEXTLENGTHEX,
                                                                 reinterpret_cast<WPARAM>(&lengthQuery), 0)) + 1, L'\0');
        // With flags 0 the control gives each paragraph end as a single CR, so indexes into this
        // string are the control's own character positions, as EM_SETSEL takes them.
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
        // The first match counts, so callers pick strings unique among the rows the control holds
        // at that moment.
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
    // Fewer than half the characters are in the control, yet text() and a full copy give all 4,890
    // bytes.
    EXPECT_LT(controlText().size(), text_.size() / 2);
    EXPECT_EQ(pane_->text(), text_);
    EXPECT_EQ(toUtf8(copyAll()), text_);
    ASSERT_TRUE(GetWindowLongPtrW(pane_->longTextBar(), GWL_STYLE) & WS_VISIBLE);
    // Rows 0 to 499 are the lines and row 500 the empty row after the last CR LF, so the bar's
    // maximum is 500.
    EXPECT_EQ(barInfo().nMax, 500) << "500 lines and the empty row after the last line end";
    EXPECT_FALSE(GetWindowLongPtrW(pane_->handle(), GWL_STYLE) & WS_VSCROLL) << "the pane's own bar only";
}

TEST_F(LongTextPaneTest, TheBarMovesTheViewOverTheWholeText)
{
    pane_->setText(text_);
    scroll(SB_BOTTOM);
    // At the bottom the top row must be past 450, and the bar's position matches it.
    EXPECT_GT(pane_->topRow(), 450u);
    EXPECT_EQ(barInfo().nPos, static_cast<int>(pane_->topRow()));
    EXPECT_NE(controlText().find(L"line 499"), std::wstring::npos);
    const auto firstLine = SendMessageW(pane_->handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
    const auto firstCharacter = SendMessageW(pane_->handle(), EM_LINEINDEX, firstLine, 0);
    // The control's first visible line has to start with "line <topRow>" and its CR, so the pane's
    // top row and the control's view agree.
    const std::wstring topLine = L"line " + std::to_wstring(pane_->topRow()) + L"\r";
    EXPECT_EQ(controlText().substr(static_cast<std::size_t>(firstCharacter), topLine.size()), topLine)
        << "the top row is the first line shown";

    scroll(SB_TOP);
    EXPECT_EQ(pane_->topRow(), 0u);
    scroll(SB_PAGEDOWN);
    scroll(SB_LINEDOWN);
    // A page moves by the bar's page size and a line by one more row, so from row 0 the top row is
    // nPage + 1.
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
    // The character is typed into rows the control holds only after the scroll; moving to the top
    // and back makes the control give those rows up and take them again.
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
    // No scroll follows the edit, so text() must include an edit that is still only in the
    // control.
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
    // Though the text holds LF there, the copy gives CR LF, as the control copies a paragraph end.
    EXPECT_EQ(clipboardText(parent_).value_or(L"(nothing)"), L"line 1\r\nline 2");
}

TEST_F(LongTextPaneTest, APasteReplacesTheSelectionInTheWholeText)
{
    pane_->setText(text_);
    scroll(SB_BOTTOM);
    caretAfter(L"line 490");
    ASSERT_TRUE(setClipboardText(parent_, L"\n-pasted-"));
    SendMessageW(pane_->handle(), WM_PASTE, 0, 0);
    // The pasted LF goes into the text at the caret, far below the rows first held.
    const std::string expected = insertedAfter(text_, "line 490", "\n-pasted-");
    EXPECT_EQ(pane_->text(), expected);

    pasteOverAll(L"short\r\n");
    // A paste over everything makes the text short, but the pane still reports a long text;
    // pasting the long text back is given back and copied exactly.
    EXPECT_TRUE(pane_->holdsLongText()) << "the pane keeps the history of its long text";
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
    // With everything selected, including rows the control does not hold, one typed character
    // replaces the whole text.
    EXPECT_EQ(pane_->text(), "a");
}

TEST_F(LongTextPaneTest, ALongLineIsCutIntoRowsTheControlDoesNotWrapAgainAtAnyWidth)
{
    // A single 5,000-character line with no line end, above the threshold.
    const std::string line(5'000, 'x');
    pane_->setText(line);
    ASSERT_TRUE(pane_->holdsLongText());
    const auto rowLength = [&] { return controlText().find(L'\r'); };
    // Each row the pane gives the control is its own paragraph, so the control's line count equals
    // the CR count plus one: it never wraps a row itself.
    const auto expectOneLineAParagraph = [&] {
        const std::wstring held = controlText();
        const auto paragraphs = std::count(held.begin(), held.end(), L'\r') + 1;
        EXPECT_GT(paragraphs, 1);
        EXPECT_EQ(SendMessageW(pane_->handle(), EM_GETLINECOUNT, 0, 0), paragraphs);
    };
    expectOneLineAParagraph();
    const std::size_t wide = rowLength();

    // Halving the width makes the pane cut the line again: rows at most about half as long, with 2
    // characters of slack, and text() still the line with no cut characters in it.
    MoveWindow(pane_->handle(), 0, 0, 200, 300, TRUE);
    expectOneLineAParagraph();
    EXPECT_LT(rowLength(), wide / 2 + 2);
    EXPECT_EQ(pane_->text(), line);
}

// Shift+Page Down, again and again, past the rows first held: the selection
// keeps its start while the control gets other rows.
TEST_F(LongTextPaneTest, AKeyboardSelectionGrowsPastTheRowsFirstHeld)
{
    // 5,000 lines, so 30 pages go far beyond the rows the control first held.
    std::string text;
    for (int i = 0; i < 5'000; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    pane_->setText(text);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // Shift is held through the keyboard state for all 30 Page Down messages and released
    // afterwards.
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
    // The selection is anchored at the caret's first place, the text's start, so the copy must be
    // a prefix of the text.
    EXPECT_EQ(text.substr(0, copied.size()), copied) << "from the first line on";
}

// A mouse drag held beyond the bottom (from the text's start) or the top
// (from its end) of the pane: the view follows, and the selection reaches far
// past the rows the control held when the button went down.
struct MouseDragCase {
    const char* name;
    // True for a drag from the end of the text upwards, false for a drag from its start downwards.
    bool fromTheEnd;
};

void PrintTo(const MouseDragCase& c, std::ostream* os) { *os << c.name; }

class LongTextMouseDragTest : public LongTextPaneTest, public testing::WithParamInterface<MouseDragCase> {};

TEST_P(LongTextMouseDragTest, SelectsOnPastTheRowsHeld)
{
    std::string text;
    for (int i = 0; i < 5'000; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    pane_->setText(text);
    const HWND control = pane_->handle();
    RECT client{};
    GetClientRect(control, &client);
    // Ctrl+End first puts the caret and view at the end of the text.
    if (GetParam().fromTheEnd)
        press(VK_END, {VK_CONTROL});
    // y is cast through SHORT so a negative value such as -40 survives in the low 16 bits and
    // reads back as negative.
    const auto at = [](LONG x, LONG y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(static_cast<SHORT>(y))); };
    // Pressed on the first character shown, or below the last row.
    POINTL first{};
    // EM_POSFROMCHAR with a POINTL pointer gives the client position of the first visible line's
    // first character.
    SendMessageW(control, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first),
                 SendMessageW(control, EM_LINEINDEX, SendMessageW(control, EM_GETFIRSTVISIBLELINE, 0, 0), 0));
    // Pressed 2 pixels into the first shown row, or 3 pixels above the client bottom; the moves
    // then go 40 pixels beyond the opposite edge.
    const LONG pressY = GetParam().fromTheEnd ? client.bottom - 3 : first.y + 2;
    const LONG beyondY = GetParam().fromTheEnd ? -40 : client.bottom + 40;
    const std::size_t topBefore = pane_->topRow();

    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at(first.x, pressY));
    ASSERT_EQ(GetCapture(), control) << "the control takes the mouse";
    // 150 moves held beyond the edge give the control repeated chances to scroll the view on.
    for (int move = 0; move < 150; ++move)
        SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, at(first.x, beyondY));
    SendMessageW(control, WM_LBUTTONUP, 0, at(first.x, beyondY));

    // The difference is taken in the direction the view should move, so a drag that works gives a
    // positive count of rows.
    const std::size_t moved = GetParam().fromTheEnd ? topBefore - pane_->topRow() : pane_->topRow() - topBefore;
    EXPECT_GT(moved, 300u) << "the view follows the mouse";
    setClipboardText(parent_, L"");
    SendMessageW(control, WM_COPY, 0, 0);
    const std::string copied = toUtf8(clipboardText(parent_).value_or(L""));
    EXPECT_GT(std::count(copied.begin(), copied.end(), '\n'), 300);
    // A drag from the end must copy a suffix of the text, one from the start a prefix.
    const std::size_t from = GetParam().fromTheEnd ? text.size() - copied.size() : 0;
    EXPECT_TRUE(text.compare(from, copied.size(), copied) == 0)
        << (GetParam().fromTheEnd ? "up to the end" : "from the first line on") << ", not \"" << copied.substr(0, 20) << "...\"";
}

INSTANTIATE_TEST_SUITE_P(, LongTextMouseDragTest,
                         testing::Values(MouseDragCase{"PastTheBottom", false}, MouseDragCase{"PastTheTop", true}),
                         hexquill::test::CaseName());

// Edits the control makes itself, next to characters of two and four bytes
// and line ends of every kind, go back into the text at their place: before
// and after the control is given other rows.
struct ControlEditCase {
    const char* name;
    std::wstring_view caretAfter;
    // Added to the selection's end in UTF-16 units, so a surrogate pair counts 2 and a paragraph
    // end 1.
    int selected; // code units after the caret
    std::wstring_view typed;
    // before is replaced by after to form the expected text.
    std::string_view before; // UTF-8, once in the text
    std::string_view after;
};

void PrintTo(const ControlEditCase& c, std::ostream* os) { *os << c.name; }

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
    // TRUE makes the replacement one the control can undo, as a typed edit would be.
    SendMessageW(pane_->handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::wstring(GetParam().typed).c_str()));

    // The first occurrence of before is used, which each case's own comment requires to be its
    // only one.
    const std::size_t at = text.find(GetParam().before);
    ASSERT_NE(at, std::string::npos);
    const std::string expected = text.substr(0, at) + std::string(GetParam().after) + text.substr(at + GetParam().before.size());
    EXPECT_EQ(pane_->text(), expected) << "while the control holds the edit";
    // Scrolling away and back makes the control give up the edited rows; text() must still agree.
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
    hexquill::test::CaseName());

} // namespace

namespace {

// --- Faults a user met in long texts -----------------------------------------

// Ctrl+A, then Ctrl+X after a small edit far down: the whole text, with the
// edit, goes to the clipboard, the pane is emptied, and Ctrl+Z brings all back.
TEST_F(LongTextPaneTest, ACutOfAllAfterAnEditFarDownCopiesAllAndCanBeUndone)
{
    pane_->setText(text_);
    // The edit is made in rows held only after the scroll, then Ctrl+A selects the whole text, not
    // just the held rows.
    scroll(SB_BOTTOM);
    caretAfter(L"line 480");
    SendMessageW(pane_->handle(), WM_CHAR, L'Z', 0);
    const std::string edited = insertedAfter(text_, "line 480", "Z");
    press('A', {VK_CONTROL});
    EXPECT_EQ(toUtf8(copySelection()), edited) << "Ctrl+C copies the whole text";
    press('X', {VK_CONTROL});
    // Ctrl+X must put the whole edited text on the clipboard and leave the pane empty; Ctrl+Z must
    // bring it all back.
    EXPECT_EQ(toUtf8(clipboardText(parent_).value_or(L"")), edited);
    EXPECT_EQ(pane_->text(), "");
    press('Z', {VK_CONTROL});
    EXPECT_EQ(pane_->text(), edited);
}

// Ctrl+A, then anything that replaces the selection: Ctrl+Z gives the whole
// text back, and Ctrl+Y makes the step again.
struct ReplaceAllCase {
    const char* name;
    // The step that replaces the selection; it gets the fixture so cases can use its key helper.
    void (*act)(RichPaneTest& test, HWND control);
    std::string_view after;
};

void PrintTo(const ReplaceAllCase& c, std::ostream* os) { *os << c.name; }

class LongTextReplaceAllTest : public LongTextPaneTest, public testing::WithParamInterface<ReplaceAllCase> {
public:
    // press is protected, so this public wrapper lets the free case functions reach it through a
    // cast of the fixture.
    void pressKey(WPARAM key, std::initializer_list<int> modifiers) { press(key, modifiers); }
};

TEST_P(LongTextReplaceAllTest, CanBeUndoneAndRedone)
{
    pane_->setText(text_);
    // The view leaves the top first, so the select-all covers rows the control is not holding.
    scroll(SB_PAGEDOWN);
    press('A', {VK_CONTROL});
    // The clipboard is preset for the paste case; the cut case overwrites it.
    ASSERT_TRUE(setClipboardText(parent_, L"pasted"));
    GetParam().act(*this, pane_->handle());
    EXPECT_EQ(pane_->text(), GetParam().after);
    press('Z', {VK_CONTROL});
    // Undo must restore the whole text, which a full copy checks too; redo must repeat the step.
    EXPECT_EQ(pane_->text(), text_);
    EXPECT_EQ(toUtf8(copyAll()), text_);
    press('Y', {VK_CONTROL});
    EXPECT_EQ(pane_->text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(, LongTextReplaceAllTest,
    testing::Values(
        ReplaceAllCase{"typed", [](RichPaneTest&, HWND control) { SendMessageW(control, WM_CHAR, L'k', 0); }, "k"},
        ReplaceAllCase{"delete", [](RichPaneTest& test, HWND) {
            static_cast<LongTextReplaceAllTest&>(test).pressKey(VK_DELETE, {}); }, ""},
        ReplaceAllCase{"backspace", [](RichPaneTest& test, HWND) {
            static_cast<LongTextReplaceAllTest&>(test).pressKey(VK_BACK, {}); }, ""},
        ReplaceAllCase{"enter", [](RichPaneTest& test, HWND) {
            // Enter leaves a single CR, the control's paragraph end.
            static_cast<LongTextReplaceAllTest&>(test).pressKey(VK_RETURN, {}); }, "\r"},
        ReplaceAllCase{"cut", [](RichPaneTest& test, HWND) {
            static_cast<LongTextReplaceAllTest&>(test).pressKey('X', {VK_CONTROL}); }, ""},
        ReplaceAllCase{"paste", [](RichPaneTest&, HWND control) { SendMessageW(control, WM_PASTE, 0, 0); }, "pasted"}),
    hexquill::test::CaseName());

// Redrawing switched back on shows a hidden window: a hidden pane given a long
// text must stay hidden.
TEST_F(LongTextPaneTest, AHiddenPaneStaysHiddenWithALongText)
{
    // The first flag false gives a window without WS_VISIBLE; it must not gain it when the long
    // text is set, scrolled or set again.
    RichPane hidden(parent_, RECT{0, 0, 400, 300}, RichPane::Settings{false, false, font_, 1'000'000, 2'000});
    hidden.setText(text_);
    ASSERT_TRUE(hidden.holdsLongText());
    EXPECT_FALSE(GetWindowLongPtrW(hidden.handle(), GWL_STYLE) & WS_VISIBLE);
    SendMessageW(hidden.handle(), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(hidden.longTextBar()));
    hidden.setText(text_ + "more\r\n");
    EXPECT_FALSE(GetWindowLongPtrW(hidden.handle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(hidden.text(), text_ + "more\r\n");
}

// Select all leaves the view where it was.
TEST_F(LongTextPaneTest, SelectAllKeepsTheView)
{
    pane_->setText(text_);
    // Eight pages leave the top row past 50, so a jump back to the top would show.
    for (int page = 0; page < 8; ++page)
        scroll(SB_PAGEDOWN);
    const std::size_t top = pane_->topRow();
    const auto firstLine = SendMessageW(pane_->handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GT(top, 50u);
    press('A', {VK_CONTROL});
    EXPECT_EQ(pane_->topRow(), top);
    EXPECT_EQ(SendMessageW(pane_->handle(), EM_GETFIRSTVISIBLELINE, 0, 0), firstLine);
    // The selection copies the whole text although the control holds only some rows.
    EXPECT_EQ(toUtf8(copySelection()), text_);
}

// Ctrl+A, then an arrow key: the caret goes to an end of the text, as in
// every editor, and what is typed next lands there, in view.
TEST_F(LongTextPaneTest, AnArrowAfterSelectAllGoesToAnEndOfTheText)
{
    const struct {
        WPARAM key;
        bool toEnd;
    } cases[] = {{VK_RIGHT, true}, {VK_DOWN, true}, {VK_LEFT, false}, {VK_UP, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The text is set again for each key so every case starts unedited.
        pane_->setText(text_);
        for (int page = 0; page < 3; ++page)
            scroll(SB_PAGEDOWN);
        press('A', {VK_CONTROL});
        press(c.key);
        SendMessageW(pane_->handle(), WM_CHAR, L'Z', 0);
        EXPECT_EQ(pane_->text(), c.toEnd ? text_ + "Z" : "Z" + text_);
        const auto firstLine = static_cast<std::size_t>(SendMessageW(pane_->handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
        CHARRANGE caret{};
        SendMessageW(pane_->handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&caret));
        const auto caretLine =
            static_cast<std::size_t>(SendMessageW(pane_->handle(), EM_EXLINEFROMCHAR, 0, caret.cpMin));
        // The caret's line has to be in the visible band, within 30 lines of the first visible
        // one.
        EXPECT_GE(caretLine, firstLine) << "the caret is in view";
        EXPECT_LT(caretLine, firstLine + 30) << "the caret is in view";
    }
}

// A line longer than the pane is cut into rows; the cut is no character.
struct CutKeyCase {
    const char* name;
    // U+1F600 takes 2 UTF-16 units and 4 UTF-8 bytes; a digit takes 1 of each.
    bool emoji;             // the line is of U+1F600, else of digits
    bool atSecondRowStart;          // else at the end of the first row
    WPARAM key;
    int modifier; // VK_SHIFT, or 0
    // Example: a first row of 60 digits with -1 names character 59, and with 0 character 60.
    int removedCharacter; // of the line, counted from 0 at the first row's end: -1 the last of the first row, 0 the first of the second
    bool copiesIt;        // the key selects it instead
};

void PrintTo(const CutKeyCase& c, std::ostream* os) { *os << c.name; }

class LongTextCutKeyTest : public LongTextPaneTest, public testing::WithParamInterface<CutKeyCase> {};

TEST_P(LongTextCutKeyTest, ActsOnTheCharacterBeyondTheCut)
{
    const CutKeyCase& c = GetParam();
    std::string line;
    for (int i = 0; i < 400; ++i)
        line += c.emoji ? std::string("\xF0\x9F\x98\x80") : std::string(1, static_cast<char>('0' + i % 10));
    // The long line comes first, so its byte offsets are also offsets into the whole text.
    const std::string text = line + "\r\n" + text_;
    pane_->setText(text);
    // The first row ends at the first CR in the control, the cut the pane made.
    const std::size_t firstRowUnits = controlText().find(L'\r');
    const std::size_t perCharacter = c.emoji ? 2 : 1;
    const std::size_t firstRowCharacters = firstRowUnits / perCharacter;
    // The second row starts 1 past that CR, whose position stands for the cut, not for a
    // character.
    const auto caret = static_cast<WPARAM>(c.atSecondRowStart ? firstRowUnits + 1 : firstRowUnits);
    SendMessageW(pane_->handle(), EM_SETSEL, caret, static_cast<LPARAM>(caret));
    if (c.modifier)
        press(c.key, {c.modifier});
    else
        press(c.key);

    const std::size_t bytes = c.emoji ? 4 : 1;
    // Converted to a byte offset, e.g. emoji with a first row of 30 characters and -1: (30 - 1) *
    // 4 = 116.
    const std::size_t removed = (firstRowCharacters + static_cast<std::size_t>(c.removedCharacter)) * bytes;
    // Shift cases select the character, so its bytes are copied and the text is left unchanged;
    // the others delete exactly those bytes.
    if (c.copiesIt) {
        EXPECT_EQ(toUtf8(copySelection()), line.substr(removed, bytes));
        EXPECT_EQ(pane_->text(), text);
    } else {
        EXPECT_EQ(pane_->text(), text.substr(0, removed) + text.substr(removed + bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(, LongTextCutKeyTest,
    testing::Values(
        CutKeyCase{"backspace_at_the_second_row", false, true, VK_BACK, 0, -1, false},
        CutKeyCase{"delete_at_the_first_rows_end", false, false, VK_DELETE, 0, 0, false},
        CutKeyCase{"backspace_among_emoji", true, true, VK_BACK, 0, -1, false},
        CutKeyCase{"delete_among_emoji", true, false, VK_DELETE, 0, 0, false},
        CutKeyCase{"shift_left_selects_one_character", false, true, VK_LEFT, VK_SHIFT, -1, true},
        CutKeyCase{"shift_right_selects_one_character", false, false, VK_RIGHT, VK_SHIFT, 0, true}),
    hexquill::test::CaseName());

// A paste counts UTF-8 bytes with one a line end, as the engine does: up to
// the capacity it goes in, one byte more is refused with the error box and
// leaves the pane as it was.
std::vector<std::wstring> shownBoxes;

int WINAPI recordBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    // Records the text and answers IDOK without showing anything.
    shownBoxes.emplace_back(text);
    return IDOK;
}

struct CapacityCase {
    const char* name;
    // Two, three and one bytes: the line end counts as one byte, as the engine counts it.
    std::size_t heldLines; // of "é€\r\n", six bytes
    std::size_t pastedLines;
    bool overAll;
};

void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }

class PaneCapacityTest : public RichPaneTest, public testing::WithParamInterface<CapacityCase> {};

TEST_P(PaneCapacityTest, APasteFitsUpToTheCapacityAndOneByteMoreIsRefused)
{
    const CapacityCase& c = GetParam();
    std::wstring held, pasted;
    for (std::size_t i = 0; i < c.heldLines; ++i)
        held += L"\u00E9\u20AC\r\n";
    for (std::size_t i = 0; i < c.pastedLines; ++i)
        pasted += L"\u00E9\u20AC\r\n";
    // Bytes the pasted text needs: over everything only the paste counts. Example:
    // short_text_added_to gives 6*10 + 6*20 = 180, so capacity 180 must take it and 179 refuse it.
    const std::size_t fits = (c.overAll ? 0 : 6 * c.heldLines) + 6 * c.pastedLines;
    shownBoxes.clear();
    desktopCalls().messageBox = recordBox;
    for (const std::size_t capacity : {fits, fits - 1}) {
        SCOPED_TRACE(capacity);
        // A new pane for each capacity, with a 3,000-character threshold, so becomes_long grows
        // from a short text past it.
        pane_ = std::make_unique<RichPane>(parent_, RECT{0, 0, 400, 300},
                                           RichPane::Settings{true, true, font_, capacity, 3'000});
        pane_->setText(toUtf8(held));
        // Ctrl+A selects all to paste over; Ctrl+End puts the caret at the end to add to.
        press(c.overAll ? 'A' : VK_END, {VK_CONTROL});
        ASSERT_TRUE(setClipboardText(parent_, pasted));
        SendMessageW(pane_->handle(), WM_PASTE, 0, 0);
        if (capacity == fits) {
            EXPECT_TRUE(shownBoxes.empty());
            // A paste into part of a short text leaves the control's line ends.
            const auto withoutLf = [](std::string text) { return std::erase(text, '\n'), text; };
            EXPECT_EQ(withoutLf(pane_->text()), withoutLf(toUtf8(c.overAll ? pasted : held + pasted)));
        } else {
            ASSERT_EQ(shownBoxes.size(), 1u);
            EXPECT_EQ(shownBoxes[0], L"RichEdit line insertion error.");
            // After the refusal exactly one box is shown and the held text is as it was.
            EXPECT_EQ(pane_->text(), toUtf8(held));
        }
    }
    desktopCalls() = {};
}

INSTANTIATE_TEST_SUITE_P(, PaneCapacityTest,
    testing::Values(
        CapacityCase{"short_text_pasted_over", 10, 20, true},
        CapacityCase{"short_text_added_to", 10, 20, false},
        CapacityCase{"becomes_long", 10, 1'000, false},
        CapacityCase{"long_text_added_to", 1'000, 10, false}),
    hexquill::test::CaseName());

// --- Long texts without limits -------------------------------------------------

class LongLongTextPaneTest : public LongTextPaneTest {
protected:
    void SetUp() override
    {
        LongTextPaneTest::SetUp();
        // 5,000 CR LF lines replace the fixture's 500 before setText.
        text_.clear();
        for (int i = 0; i < 5'000; ++i)
            text_ += "line " + std::to_string(i) + "\r\n";
        pane_->setText(text_);
    }
    // A click on the first character of the control's text that is what.
    void clickOn(const std::wstring& what, bool shift)
    {
        const std::size_t at = controlText().find(what);
        ASSERT_NE(at, std::wstring::npos) << toUtf8(what);
        POINTL point{};
        // The click lands 2 pixels below the character's top, inside its row.
        SendMessageW(pane_->handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), static_cast<LPARAM>(at));
        const LPARAM where = MAKELPARAM(point.x, point.y + 2);
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        // Shift is faked both in the keyboard state and in the MK_SHIFT flag of the mouse
        // messages.
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        SendMessageW(pane_->handle(), WM_LBUTTONDOWN, MK_LBUTTON | (shift ? MK_SHIFT : 0), where);
        SendMessageW(pane_->handle(), WM_LBUTTONUP, shift ? MK_SHIFT : 0, where);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    }
    // Scrolls until the control holds the line.
    void scrollToLine(int line)
    {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        // The line is put 5 rows below the top. The bar's position is set first, then the thumb
        // position is sent in wParam's high word, which holds these line numbers.
        info.nPos = line - 5;
        SetScrollInfo(pane_->longTextBar(), SB_CTL, &info, FALSE);
        SendMessageW(pane_->handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, line - 5),
                     reinterpret_cast<LPARAM>(pane_->longTextBar()));
    }
    std::string lines(int first, int end) const
    {
        const std::size_t from = text_.find("line " + std::to_string(first) + "\r");
        const std::size_t to = text_.find("line " + std::to_string(end) + "\r");
        return text_.substr(from, to - from);
    }
};

// A click, then a Shift+click thousands of rows further: the copy is exactly
// the text between them, both ways round.
TEST_F(LongLongTextPaneTest, AShiftClickSelectsFromTheClickAnywhereInTheText)
{
    scrollToLine(100);
    clickOn(L"line 100\r", false);
    // The Shift+click is made thousands of rows from the first click, far outside the rows held
    // when it was made.
    scrollToLine(4'500);
    clickOn(L"line 4500\r", true);
    EXPECT_GT(pane_->topRow(), 4'000u);
    const std::string copied = toUtf8(copySelection());
    EXPECT_EQ(copied, lines(100, 4'500)) << copied.substr(copied.size() - 30);

    clickOn(L"line 4520\r", false);
    scrollToLine(30);
    clickOn(L"line 30\r", true);
    const std::string back = toUtf8(copySelection());
    EXPECT_EQ(back, lines(30, 4'520)) << back.substr(0, 30) << " ... " << back.substr(back.size() - 30);
}

// Shift with the arrows and Page Down goes on from the pane's caret, wherever
// the view is.
TEST_F(LongLongTextPaneTest, ShiftKeysExtendFromTheCaretAfterTheViewMoved)
{
    scrollToLine(200);
    clickOn(L"line 200\r", false);
    scrollToLine(3'000);
    press(VK_DOWN, {VK_SHIFT});
    press(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(toUtf8(copySelection()), lines(200, 202));
    for (int page = 0; page < 40; ++page)
        press(VK_NEXT, {VK_SHIFT});
    const std::string copied = toUtf8(copySelection());
    EXPECT_EQ(copied.substr(0, lines(200, 202).size()), lines(200, 202));
    EXPECT_GT(std::count(copied.begin(), copied.end(), '\n'), 500);
    EXPECT_EQ(text_.find(copied), text_.find("line 200\r")) << "one piece of the text from line 200";
}

// Undo and redo reach over the times the control was given other rows.
TEST_F(LongLongTextPaneTest, UndoAndRedoReachOverTheRowsTheControlWasGiven)
{
    scrollToLine(4'800);
    caretAfter(L"line 4800");
    SendMessageW(pane_->handle(), WM_CHAR, L'X', 0);
    scroll(SB_TOP);
    caretAfter(L"line 3");
    SendMessageW(pane_->handle(), WM_CHAR, L'Y', 0);
    scroll(SB_BOTTOM);
    const std::string withX = insertedAfter(text_, "line 4800", "X");
    EXPECT_EQ(pane_->text(), insertedAfter(withX, "line 3", "Y"));
    EXPECT_TRUE(SendMessageW(pane_->handle(), EM_CANUNDO, 0, 0));
    // Two undos must reach the edit from rows held earlier; the redo must bring back the first and
    // put it in view.
    press('Z', {VK_CONTROL});
    press('Z', {VK_CONTROL});
    EXPECT_EQ(pane_->text(), text_);
    press('Y', {VK_CONTROL});
    EXPECT_EQ(pane_->text(), withX);
    EXPECT_NE(controlText().find(L"line 4800X"), std::wstring::npos) << "the view went to the step made again";
}

// Every copy is exactly the selected text: a part of a short text too.
TEST_F(RichPaneTest, ACopyOfPartOfAShortTextIsThatPartExactly)
{
    pane_->setText("ab\ncd\r\nef");
    // The control holds "ab\rcd\ref", so positions 1 to 7 are "b\rcd\re", copied as
    // "b\r\ncd\r\ne", 8 characters.
    SendMessageW(pane_->handle(), EM_SETSEL, 1, 7);
    EXPECT_EQ(copySelection(), L"b\r\ncd\r\ne");
    HANDLE block = nullptr;
    ASSERT_TRUE(OpenClipboard(parent_));
    block = GetClipboardData(CF_UNICODETEXT);
    const SIZE_T size = block ? GlobalSize(block) : 0;
    CloseClipboard();
    // The block must be those 8 characters and their NUL, 9 wchar_t in all.
    EXPECT_EQ(size, sizeof(wchar_t) * 9) << "the text and its NUL, nothing after";
}

} // namespace
