#include "text_pane.h"

namespace hexquill {

PaneError::PaneError() : std::runtime_error(kPaneInsertionMessage) {}

TextPane::TextPane(std::size_t capacity) : capacity_(capacity) {}

TextPane TextPane::fromText(std::string_view text, std::size_t capacity)
{
    TextPane pane(capacity);
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pane.lines_.emplace_back(line);
        if (end == std::string_view::npos) {
            pane.lastLineEnded_ = false;
            break;
        }
        text.remove_prefix(end + 1);
    }
    pane.size_ = pane.text().size();
    return pane;
}

const std::string& TextPane::getLine(int index) const
{
    static const std::string empty;
    if (index < 0 || index >= count())
        return empty;
    return lines_[static_cast<std::size_t>(index)];
}

void TextPane::putLine(int index, std::string_view text)
{
    if (index < 0)
        return;
    if (lines_.empty()) {
        if (index == 0 && !text.empty()) {
            lines_.emplace_back(text);
            lastLineEnded_ = false;
            size_ = text.size();
        }
        return;
    }
    if (index >= count())
        return;
    std::string& line = lines_[static_cast<std::size_t>(index)];
    size_ = size_ - line.size() + text.size();
    line.assign(text);
}

void TextPane::addLine(std::string_view text)
{
    // A last line without its line end gets one before the new line.
    const std::size_t added = text.size() + 1 + (lastLineEnded_ ? 0 : 1);
    if (size_ > capacity_ || added > capacity_ - size_)
        throw PaneError();
    lines_.emplace_back(text);
    lastLineEnded_ = true;
    size_ += added;
}

void TextPane::clear()
{
    lines_.clear();
    lastLineEnded_ = true;
    size_ = 0;
}

void TextPane::assign(const TextPane& other)
{
    if (&other == this)
        return;
    clear();
    // Reserve up front when it all fits, so a big paste is copied in one go.
    if (other.size_ + other.lines_.size() <= capacity_)
        lines_.reserve(other.lines_.size());
    for (const std::string& line : other.lines_)
        addLine(line);
}

std::string TextPane::text() const
{
    std::string out;
    out.reserve(size_ + 1);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        if (i + 1 < lines_.size() || lastLineEnded_)
            out += '\n';
    }
    return out;
}

} // namespace hexquill
