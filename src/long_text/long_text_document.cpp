#include "long_text/long_text_document.h"

#include <algorithm>

#include "conversion/line_ends.h"
#include "conversion/utf8_text.h"

namespace hexquill::long_text {

LongTextDocument::LongTextDocument(std::string text, std::size_t width) : rows_(std::move(text), width) {}

std::string_view LongTextDocument::selectedText() const
{
    return std::string_view(text()).substr(selection_.from(), selection_.to() - selection_.from());
}

std::size_t LongTextDocument::characterStart(std::size_t offset) const
{
    offset = std::min(offset, text().size());
    if (offset == text().size())
        return offset;
    const std::size_t before = characterBefore(offset + 1);
    return before;
}

void LongTextDocument::select(Selection selection)
{
    selection_ = {characterStart(selection.anchor), characterStart(selection.caret)};
}

void LongTextDocument::selectAll()
{
    selection_ = {0, text().size()};
}

void LongTextDocument::replaceSelection(std::string_view with)
{
    const std::size_t caret = selection_.from() + with.size();
    replace(selection_.from(), selection_.to(), with, {caret, caret});
}

void LongTextDocument::replace(std::size_t from, std::size_t to, std::string_view with, Selection after)
{
    if (from == to && with.empty()) {
        select(after);
        return;
    }
    TextEdit edit{from, text().substr(from, to - from), std::string(with), selection_, {}};
    rows_.replace(from, to, with);
    select(after);
    edit.after = selection_;
    history_.record(std::move(edit));
}

void LongTextDocument::deleteBackward()
{
    if (!selection_.empty()) {
        replaceSelection({});
        return;
    }
    const std::size_t from = characterBefore(selection_.caret);
    replace(from, selection_.caret, {}, {from, from});
}

void LongTextDocument::deleteForward()
{
    if (!selection_.empty()) {
        replaceSelection({});
        return;
    }
    const std::size_t caret = selection_.caret;
    replace(caret, characterAfter(caret), {}, {caret, caret});
}

bool LongTextDocument::undo()
{
    return take(history_.undo(), false);
}

bool LongTextDocument::redo()
{
    return take(history_.redo(), true);
}

bool LongTextDocument::take(const TextEdit* edit, bool forward)
{
    if (!edit)
        return false;
    const std::string& gone = forward ? edit->removed : edit->inserted;
    rows_.replace(edit->at, edit->at + gone.size(), forward ? edit->inserted : edit->removed);
    selection_ = forward ? edit->after : edit->before;
    return true;
}

std::size_t LongTextDocument::characterBefore(std::size_t offset) const
{
    const std::string_view text = this->text();
    offset = std::min(offset, text.size());
    if (offset == 0)
        return 0;
    if (offset >= 2 && lineEndLength(text, offset - 2) == 2)
        return offset - 2;
    for (std::size_t length = std::min<std::size_t>(4, offset); length > 1; --length)
        if (characterLength(text, offset - length) == length)
            return offset - length;
    return offset - 1;
}

std::size_t LongTextDocument::characterAfter(std::size_t offset) const
{
    const std::string_view text = this->text();
    if (offset >= text.size())
        return text.size();
    if (const std::size_t lineEnd = lineEndLength(text, offset))
        return offset + lineEnd;
    return offset + characterLength(text, offset);
}

std::optional<std::size_t> caretAfterArrow(const Selection& selection, std::size_t textSize, Arrow arrow)
{
    if (selection.empty())
        return std::nullopt;
    switch (arrow) {
    case Arrow::Left: return selection.from();
    case Arrow::Right: return selection.to();
    case Arrow::Up: return selection.from() == 0 ? std::optional<std::size_t>(0) : std::nullopt;
    case Arrow::Down: return selection.to() >= textSize ? std::optional<std::size_t>(textSize) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace hexquill::long_text
