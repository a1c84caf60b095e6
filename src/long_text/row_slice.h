#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "long_text/text_rows.h"

namespace hexquill::long_text {

// The rows [first, end) of a text as the control holds them: UTF-16, joined
// by CR, the control's paragraph end, which stands for the line end that
// follows the row in the text, or for nothing where a long line was cut.
class RowSlice {
public:
    RowSlice() = default;
    RowSlice(const TextRows& rows, std::size_t first, std::size_t end);

    const std::wstring& controlText() const { return controlText_; }
    std::size_t firstRow() const { return first_; }
    std::size_t endRow() const { return first_ + rows_.size(); }
    // The text's bytes the slice covers.
    std::size_t textStart() const;
    std::size_t textEnd() const;
    // The row of the text that the control's offset is in.
    std::size_t rowAt(std::size_t controlOffset) const;
    // From the control's offset to the text's byte offset and back; clamped
    // to the slice, and inside a character to its start. A text offset where
    // a long line was cut is the start of the row after the cut.
    std::size_t textOffset(std::size_t controlOffset) const;
    std::size_t controlOffset(std::size_t textOffset) const;
    // Whether the control's paragraph end at the offset stands for a cut, not
    // a line end.
    bool cutAt(std::size_t controlOffset) const;

private:
    struct Row {
        std::size_t controlStart;
        std::size_t controlLength;
        std::size_t textStart;
        std::size_t textLength;
        bool cutAfter;
    };
    std::size_t indexAt(std::size_t controlOffset) const;

    std::size_t first_ = 0;
    std::wstring controlText_;
    // The row's text, to walk its characters.
    std::string text_;
    std::vector<Row> rows_;
};

} // namespace hexquill::long_text
