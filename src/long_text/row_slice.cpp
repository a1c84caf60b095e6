#include "long_text/row_slice.h"

#include <algorithm>

#include "conversion/utf8_text.h"

namespace hexquill::long_text {

RowSlice::RowSlice(const TextRows& rows, std::size_t first, std::size_t end) : first_(first)
{
    const std::size_t textStart = rows.rowStart(first);
    const std::size_t textEnd = rows.rowEnd(end - 1);
    text_ = rows.text().substr(textStart, textEnd - textStart);
    controlText_.reserve(text_.size() + (end - first));
    rows_.reserve(end - first);
    for (std::size_t row = first; row < end; ++row) {
        if (row > first)
            controlText_ += L'\r';
        const std::size_t start = controlText_.size();
        appendUtf16(controlText_, std::string_view(rows.text()).substr(rows.rowStart(row), rows.rowLength(row)));
        rows_.push_back({start, controlText_.size() - start, rows.rowStart(row), rows.rowLength(row), rows.cutAfter(row)});
    }
}

std::size_t RowSlice::textStart() const
{
    return rows_.empty() ? 0 : rows_.front().textStart;
}

std::size_t RowSlice::textEnd() const
{
    return rows_.empty() ? 0 : rows_.back().textStart + rows_.back().textLength;
}

std::size_t RowSlice::indexAt(std::size_t controlOffset) const
{
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), controlOffset,
                                        [](std::size_t offset, const Row& row) { return offset < row.controlStart; });
    return after == rows_.begin() ? 0 : static_cast<std::size_t>(after - rows_.begin()) - 1;
}

std::size_t RowSlice::rowAt(std::size_t controlOffset) const
{
    return first_ + indexAt(controlOffset);
}

namespace {

// How far into a row of UTF-8 text the whole characters reach that end
// within both limits: its bytes and its UTF-16 code units.
struct RowPlace {
    std::size_t bytes = 0;
    std::size_t units = 0;
};

RowPlace placeWithin(std::string_view text, std::size_t mostBytes, std::size_t mostUnits)
{
    RowPlace place;
    while (place.bytes < text.size()) {
        const std::size_t length = characterLength(text, place.bytes);
        const std::size_t units = length == 4 ? 2 : 1;
        if (place.bytes + length > mostBytes || place.units + units > mostUnits)
            break;
        place.bytes += length;
        place.units += units;
    }
    return place;
}

} // namespace

std::size_t RowSlice::textOffset(std::size_t controlOffset) const
{
    if (rows_.empty())
        return 0;
    const Row& row = rows_[indexAt(controlOffset)];
    const std::size_t column = std::min(controlOffset - row.controlStart, row.controlLength);
    if (row.controlLength == row.textLength)
        return row.textStart + column;
    const std::string_view text = std::string_view(text_).substr(row.textStart - textStart(), row.textLength);
    return row.textStart + placeWithin(text, text.size(), column).bytes;
}

std::size_t RowSlice::controlOffset(std::size_t textOffset) const
{
    if (rows_.empty() || textOffset <= rows_.front().textStart)
        return 0;
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), textOffset,
                                        [](std::size_t offset, const Row& row) { return offset < row.textStart; });
    const Row& row = *(after - 1);
    const std::size_t bytes = std::min(textOffset - row.textStart, row.textLength);
    if (row.controlLength == row.textLength)
        return row.controlStart + bytes;
    const std::string_view text = std::string_view(text_).substr(row.textStart - textStart(), row.textLength);
    return row.controlStart + placeWithin(text, bytes, row.controlLength).units;
}

bool RowSlice::cutAt(std::size_t controlOffset) const
{
    if (rows_.empty())
        return false;
    const Row& row = rows_[indexAt(controlOffset)];
    return row.cutAfter && controlOffset == row.controlStart + row.controlLength && &row != &rows_.back();
}

} // namespace hexquill::long_text
