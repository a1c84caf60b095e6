#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "long_text/row_slice.h"

namespace hexquill::long_text {

// What turned before into after: the code units [from, to) of before gave way
// to inserted. Never between the halves of a surrogate pair.
struct ControlEdit {
    std::size_t from = 0;
    std::size_t to = 0;
    std::wstring inserted;
};
ControlEdit editBetween(std::wstring_view before, std::wstring_view after);

// What the user changed in the control, which was given slice, seen in the
// text: the bytes [from, to) give way to inserted. A paragraph end typed in
// the control is a CR in the text.
class TextChange {
public:
    TextChange(const RowSlice& slice, std::wstring_view controlText);

    std::size_t from() const { return from_; }
    std::size_t to() const { return to_; }
    const std::string& inserted() const { return inserted_; }
    bool empty() const { return from_ == to_ && inserted_.empty(); }
    // Where an offset of the control as it now stands lies in the text with
    // the change made.
    std::size_t textOffset(std::size_t controlOffset) const;

private:
    const RowSlice* slice_;
    ControlEdit edit_;
    std::size_t from_;
    std::size_t to_;
    std::string inserted_;
};

} // namespace hexquill::long_text
