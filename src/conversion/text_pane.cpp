#include "conversion/text_pane.h"

#include <algorithm>

#include "conversion/line_ends.h"

namespace hexquill {

CapacityExceeded::CapacityExceeded() : std::length_error("the output would pass the capacity of its pane") {}

TextPane::TextPane(std::size_t capacity) : capacity_(capacity) {}

TextPane TextPane::fromText(std::string_view text, std::size_t capacity)
{
    TextPane pane(capacity);
    pane.store_.reserve(text.size());
    LineEndFinder lineEnds(text);
    for (std::size_t from = 0; from < text.size();) {
        const LineEnd end = lineEnds.next(from);
        const std::string_view line = text.substr(from, end.at - from);
        pane.lines_.push_back(pane.store(line));
        pane.size_ += line.size() + 1;
        if (end.at == std::string_view::npos) {
            pane.lastLineEnded_ = false;
            --pane.size_;
            break;
        }
        from = end.at + end.length;
    }
    return pane;
}

TextPane::Span TextPane::store(std::string_view text)
{
    const Span span{store_.size(), text.size()};
    if (!text.empty() && text.data() >= store_.data() && text.data() < store_.data() + store_.size()) {
        const std::size_t from = static_cast<std::size_t>(text.data() - store_.data());
        store_.append(store_, from, text.size());
    } else {
        store_.append(text);
    }
    return span;
}

std::string_view TextPane::getLine(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const Span& span = lines_[static_cast<std::size_t>(index)];
    return std::string_view(store_).substr(span.offset, span.length);
}

void TextPane::putLine(int index, std::string_view text)
{
    if (index < 0)
        return;
    if (lines_.empty()) {
        if (index == 0 && !text.empty()) {
            lines_.push_back(store(text));
            lastLineEnded_ = false;
            size_ = text.size();
        }
        return;
    }
    if (index >= count())
        return;
    Span& line = lines_[static_cast<std::size_t>(index)];
    size_ = size_ - line.length + text.size();
    line = store(text);
}

void TextPane::addLine(std::string_view text)
{
    // A last line without its line end gets one before the new line.
    const std::size_t added = text.size() + 1 + (lastLineEnded_ ? 0 : 1);
    if (size_ > capacity_ || added > capacity_ - size_)
        throw CapacityExceeded();
    lines_.push_back(store(text));
    lastLineEnded_ = true;
    size_ += added;
}

void TextPane::clear()
{
    store_.clear();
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
    if (other.size_ + other.lines_.size() <= capacity_) {
        store_.reserve(other.size_);
        lines_.reserve(other.lines_.size());
    }
    for (int i = 0; i < other.count(); ++i)
        addLine(other.getLine(i));
}

void TextPane::reserve(std::size_t bytes, std::size_t lines)
{
    bytes = std::min(bytes, capacity_);
    lines = std::min(lines, capacity_);
    store_.reserve(store_.size() + bytes);
    lines_.reserve(lines_.size() + lines);
}

std::string TextPane::text() const
{
    std::string out;
    out.reserve(size_ + 1);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out.append(store_, lines_[i].offset, lines_[i].length);
        if (i + 1 < lines_.size() || lastLineEnded_)
            out += '\n';
    }
    return out;
}

std::vector<std::string> TextPane::lines() const
{
    std::vector<std::string> result;
    result.reserve(lines_.size());
    for (int i = 0; i < count(); ++i)
        result.emplace_back(getLine(i));
    return result;
}

} // namespace hexquill
