#include "long_text/control_edit.h"

#include <algorithm>

#include "conversion/utf8_text.h"

namespace hexquill::long_text {

ControlEdit editBetween(std::wstring_view before, std::wstring_view after)
{
    const std::size_t most = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < most && before[prefix] == after[prefix])
        ++prefix;
    if (prefix > 0 && isHighSurrogate(before[prefix - 1]))
        --prefix;
    std::size_t suffix = 0;
    while (suffix < most - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && isLowSurrogate(before[before.size() - suffix]))
        --suffix;
    return {prefix, before.size() - suffix, std::wstring(after.substr(prefix, after.size() - suffix - prefix))};
}

TextChange::TextChange(const RowSlice& slice, std::wstring_view controlText)
    : slice_(&slice),
      edit_(editBetween(slice.controlText(), controlText)),
      from_(slice.textOffset(edit_.from)),
      to_(std::max(from_, slice.textOffset(edit_.to))),
      inserted_(toUtf8(edit_.inserted))
{
}

std::size_t TextChange::textOffset(std::size_t controlOffset) const
{
    if (controlOffset <= edit_.from)
        return slice_->textOffset(controlOffset);
    const std::size_t insertedEnd = edit_.from + edit_.inserted.size();
    if (controlOffset < insertedEnd)
        return from_ + utf8SizeOfUtf16(std::wstring_view(edit_.inserted).substr(0, controlOffset - edit_.from));
    const std::size_t before = slice_->textOffset(controlOffset - insertedEnd + edit_.to);
    return before - (to_ - from_) + inserted_.size();
}

} // namespace hexquill::long_text
