#include "text_rows.h"

#include <algorithm>

namespace hexquill::win32 {

namespace {

bool isHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

std::size_t lineEndAt(std::wstring_view text, std::size_t at)
{
    if (text[at] == L'\n')
        return 1;
    if (text[at] == L'\r')
        return at + 1 < text.size() && text[at + 1] == L'\n' ? 2 : 1;
    return 0;
}

} // namespace

TextRows::TextRows(std::wstring text, std::size_t width) : text_(std::move(text)), width_(std::max<std::size_t>(width, 2))
{
    cut();
}

void TextRows::cut()
{
    starts_.clear();
    lengths_.clear();
    const std::wstring_view text(text_);
    std::size_t lineStart = 0;
    while (true) {
        std::size_t lineEnd = lineStart;
        while (lineEnd < text.size() && text[lineEnd] != L'\n' && text[lineEnd] != L'\r')
            ++lineEnd;
        std::size_t rowStart = lineStart;
        do {
            std::size_t length = std::min(width_, lineEnd - rowStart);
            if (rowStart + length < lineEnd && isHighSurrogate(text[rowStart + length - 1]))
                --length;
            starts_.push_back(static_cast<std::uint32_t>(rowStart));
            lengths_.push_back(static_cast<std::uint32_t>(length));
            rowStart += length;
        } while (rowStart < lineEnd);
        if (lineEnd == text.size())
            break;
        lineStart = lineEnd + lineEndAt(text, lineEnd);
    }
}

std::size_t TextRows::rowOf(std::size_t offset) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin()) - 1;
}

void TextRows::setWidth(std::size_t width)
{
    width_ = std::max<std::size_t>(width, 2);
    cut();
}

void TextRows::replace(std::size_t from, std::size_t to, std::wstring_view with)
{
    text_.replace(from, to - from, with);
    cut();
}

RowSlice::RowSlice(const TextRows& rows, std::size_t first, std::size_t end) : first_(first)
{
    std::size_t size = end - first;
    for (std::size_t row = first; row < end; ++row)
        size += rows.rowLength(row);
    controlText_.reserve(size);
    for (std::size_t row = first; row < end; ++row) {
        if (row > first)
            controlText_ += L'\r';
        controlStarts_.push_back(controlText_.size());
        textStarts_.push_back(rows.rowStart(row));
        lengths_.push_back(rows.rowLength(row));
        controlText_.append(rows.text(), rows.rowStart(row), rows.rowLength(row));
    }
}

std::size_t RowSlice::rowAt(std::size_t controlOffset) const
{
    const auto after = std::upper_bound(controlStarts_.begin(), controlStarts_.end(), controlOffset);
    const std::size_t index = after == controlStarts_.begin() ? 0 : static_cast<std::size_t>(after - controlStarts_.begin()) - 1;
    return first_ + index;
}

std::size_t RowSlice::textOffset(std::size_t controlOffset) const
{
    if (controlStarts_.empty())
        return 0;
    const std::size_t index = rowAt(controlOffset) - first_;
    return textStarts_[index] + std::min(controlOffset - controlStarts_[index], lengths_[index]);
}

std::size_t RowSlice::controlOffset(std::size_t textOffset) const
{
    if (controlStarts_.empty() || textOffset <= textStarts_.front())
        return 0;
    const auto after = std::upper_bound(textStarts_.begin(), textStarts_.end(), textOffset);
    const std::size_t index = static_cast<std::size_t>(after - textStarts_.begin()) - 1;
    return controlStarts_[index] + std::min(textOffset - textStarts_[index], lengths_[index]);
}

ControlEdit editBetween(std::wstring_view before, std::wstring_view after)
{
    const std::size_t most = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < most && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < most - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {prefix, before.size() - suffix, std::wstring(after.substr(prefix, after.size() - suffix - prefix))};
}

} // namespace hexquill::win32
