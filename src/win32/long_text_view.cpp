#include "win32/long_text_view.h"

#include <algorithm>

#include "conversion/line_ends.h"
#include "long_text/control_edit.h"
#include "win32/rich_edit_control.h"

namespace hexquill::win32 {

using long_text::Selection;

LongTextView::LongTextView(HWND control, HFONT font, std::string text, Selection selection)
    : control_(control), font_(font)
{
    bar_ = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, control_, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    placeBar();
    document_ = long_text::LongTextDocument(std::move(text), textArea(control_, font_).columns);
    document_.select(selection);
    selection_ = document_.selection();
    holdRows(topAroundCaret());
}

LongTextView::~LongTextView()
{
    if (IsWindow(bar_))
        DestroyWindow(bar_);
}

LRESULT LongTextView::send(UINT message, WPARAM wParam, LPARAM lParam)
{
    ++busy_;
    const LRESULT result = SendMessageW(control_, message, wParam, lParam);
    --busy_;
    return result;
}

std::size_t LongTextView::screenRows() const
{
    return textArea(control_, font_).rows;
}

void LongTextView::placeBar()
{
    send(EM_SETRECT, 0, 0);
    RECT client;
    GetClientRect(control_, &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(bar_, client.right - width, 0, width, client.bottom, TRUE);
    RECT format;
    send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    format.right = std::min<LONG>(format.right, client.right - width);
    send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
}

// After a change of size: rows as wide as the pane, the same text at the top.
void LongTextView::fitWidth()
{
    takeBack();
    const std::size_t topOffset = document_.rows().rowStart(top_);
    placeBar();
    document_.setWidth(textArea(control_, font_).columns);
    holdRows(document_.rows().rowOf(topOffset));
}

bool LongTextView::unchanged() const
{
    return !controlModified(control_);
}

std::string LongTextView::text() const
{
    if (unchanged())
        return document_.text();
    const long_text::TextChange change(slice_, controlText(control_));
    std::string text = document_.text();
    text.replace(change.from(), change.to() - change.from(), change.inserted());
    return text;
}

std::size_t LongTextView::textOffset(LONG controlOffset) const
{
    const auto offset = static_cast<std::size_t>(std::max<LONG>(controlOffset, 0));
    if (unchanged())
        return slice_.textOffset(offset);
    return long_text::TextChange(slice_, controlText(control_)).textOffset(offset);
}

void LongTextView::takeBack()
{
    if (unchanged()) {
        document_.select(selection_);
        return;
    }
    const long_text::TextChange change(slice_, controlText(control_));
    document_.replace(change.from(), change.to(), change.inserted(), selection_);
    exactPaste_ = false;
    holdRows(top_);
}

void LongTextView::afterDocumentChange()
{
    selection_ = document_.selection();
    showCaret();
}

std::string_view LongTextView::selectedText()
{
    takeBack();
    return document_.selectedText();
}

bool LongTextView::wholeSelected()
{
    takeBack();
    return selection_.from() == 0 && selection_.to() == document_.text().size();
}

std::size_t LongTextView::sizeWith(std::string_view with)
{
    takeBack();
    return textSizeAfterReplacing(document_.text(), selection_.from(), selection_.to(), with);
}

void LongTextView::replaceSelection(std::string_view with, bool pastedOverAll)
{
    takeBack();
    document_.replaceSelection(with);
    exactPaste_ = pastedOverAll;
    afterDocumentChange();
}

} // namespace hexquill::win32
