#include "long_text/text_rows.h"

#include <algorithm>

#include "conversion/line_ends.h"
#include "conversion/utf8_text.h"

namespace hexquill::long_text {

TextRows::TextRows(std::string text, std::size_t width) : text_(std::move(text)), width_(std::max<std::size_t>(width, 2))
{
    setWidth(width_);
}

template <class StopAt>
std::size_t TextRows::cutFrom(std::size_t at, std::vector<std::uint32_t>& starts,
                              std::vector<std::uint32_t>& lengths, StopAt stopAt) const
{
    const std::string_view text = text_;
    const std::size_t size = text.size();
    std::size_t rowStart = at;
    std::size_t units = 0;
    const auto endRow = [&](std::size_t end) {
        starts.push_back(static_cast<std::uint32_t>(rowStart));
        lengths.push_back(static_cast<std::uint32_t>(end - rowStart));
    };
    for (;;) {
        if (at == size) {
            endRow(at);
            return std::string_view::npos;
        }
        if (const std::size_t lineEnd = lineEndLength(text, at)) {
            endRow(at);
            at += lineEnd;
            rowStart = at;
            units = 0;
            if (stopAt(at))
                return at;
            continue;
        }
        const std::size_t length = static_cast<unsigned char>(text[at]) < 0x80u ? 1 : characterLength(text, at);
        const std::size_t characterUnits = length == 4 ? 2 : 1;
        if (units + characterUnits > width_) {
            endRow(at);
            rowStart = at;
            units = 0;
            if (stopAt(at))
                return at;
        }
        units += characterUnits;
        at += length;
    }
}

void TextRows::setWidth(std::size_t width)
{
    width_ = std::max<std::size_t>(width, 2);
    starts_.clear();
    lengths_.clear();
    cutFrom(0, starts_, lengths_, [](std::size_t) { return false; });
}

std::size_t TextRows::rowOf(std::size_t offset) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin()) - 1;
}

// The rows before the one that holds from, and the one before that, stay as
// they are: a row's cut depends only on the text from its start on. From
// there rows are cut again until one starts where an old row started, the
// edit behind it; the old rows from there on only move.
void TextRows::replace(std::size_t from, std::size_t to, std::string_view with)
{
    std::size_t first = rowOf(from);
    if (first > 0)
        --first;
    text_.replace(from, to - from, with);
    const std::size_t editEnd = from + with.size();
    const auto shift = static_cast<long long>(with.size()) - static_cast<long long>(to - from);

    std::vector<std::uint32_t> starts;
    std::vector<std::uint32_t> lengths;
    std::size_t oldRow = starts_.size();
    const auto stopAt = [&](std::size_t at) {
        if (at < editEnd)
            return false;
        const auto old = static_cast<std::uint32_t>(static_cast<long long>(at) - shift);
        const auto found = std::lower_bound(starts_.begin() + static_cast<std::ptrdiff_t>(first), starts_.end(), old);
        if (found == starts_.end() || *found != old)
            return false;
        oldRow = static_cast<std::size_t>(found - starts_.begin());
        return true;
    };
    cutFrom(starts_[first], starts, lengths, stopAt);

    for (std::size_t row = oldRow; row < starts_.size(); ++row)
        starts_[row] = static_cast<std::uint32_t>(static_cast<long long>(starts_[row]) + shift);
    const auto at = [](auto& rows, std::size_t row) { return rows.begin() + static_cast<std::ptrdiff_t>(row); };
    starts_.erase(at(starts_, first), at(starts_, oldRow));
    starts_.insert(at(starts_, first), starts.begin(), starts.end());
    lengths_.erase(at(lengths_, first), at(lengths_, oldRow));
    lengths_.insert(at(lengths_, first), lengths.begin(), lengths.end());
}

} // namespace hexquill::long_text
