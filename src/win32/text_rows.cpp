/*
 * Converts between UTF-8 and UTF-16, cuts a UTF-8 text into rows measured in UTF-16 code units,
 * and maps offsets between the text and a run of rows as the control holds them. TextRows keeps
 * the text and the byte start and length of each row, and recuts every row after any replace or
 * width change. RowSlice copies a range of rows into UTF-16 joined by CR, along with per-row start
 * and length tables on both sides that its offset mappings search. editBetween reduces two control
 * texts to the single changed span.
 */
#include "text_rows.h"

#include <algorithm>

namespace hexquill::win32 {

namespace {

// The bytes of the UTF-8 character that lead starts; a stray byte is one.
std::size_t characterBytes(unsigned char lead)
{
    // Continuation bytes 0x80 to 0xBF fall under 0xC0 and count as one stray byte; 0xE2, for
    // example, gives 3.
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Characters of four bytes lie outside the BMP: a surrogate pair in UTF-16.
std::size_t characterUnits(unsigned char lead)
{
    return lead >= 0xF0 ? 2 : 1;
}

bool isHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(wchar_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The UTF-8 bytes of the UTF-16 code unit at, which starts a character; a
// surrogate pair counts at its first unit.
std::size_t utf8BytesAt(std::wstring_view text, std::size_t at)
{
    // A lone surrogate, without a low half after it, counts as three bytes.
    const wchar_t c = text[at];
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (isHighSurrogate(c) && at + 1 < text.size() && isLowSurrogate(text[at + 1]))
        return 4;
    return 3;
}

// UTF-8 to UTF-16; a byte that starts no whole character becomes U+FFFD.
void appendUtf16(std::wstring& out, std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            ++at;
            continue;
        }
        const std::size_t bytes = characterBytes(lead);
        if (bytes == 1 || at + bytes > text.size()) {
            out += L'\xFFFD';
            ++at;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. U+1F600 becomes 0xF600 after subtracting 0x10000, giving the pair 0xD83D,
        // 0xDE00.
        std::uint32_t code = lead & (0x7Fu >> bytes);
        for (std::size_t i = 1; i < bytes; ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (code >> 10));
            out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<wchar_t>(code);
        }
        at += bytes;
    }
}

} // namespace

std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // An ASCII or lead byte adds one unit, a four-byte lead adds a second, and continuation
        // bytes add nothing: C3 A9 gives 1, and F0 9F 98 80 gives 2.
        units += (byte < 0x80 || byte >= 0xC0) + (byte >= 0xF0);
    }
    return units;
}

std::size_t utf8Length(std::wstring_view utf16)
{
    std::size_t bytes = 0;
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const std::size_t character = utf8BytesAt(utf16, at);
        bytes += character;
        // Skips the low half of a surrogate pair that was already counted.
        at += character == 4;
    }
    return bytes;
}

std::string_view utf8Prefix(std::string_view utf8, std::size_t units)
{
    // Each code unit needs at least one byte, so a text of no more bytes than units already fits.
    if (utf8.size() <= units)
        return utf8;
    std::size_t taken = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (taken + characterUnits(lead) > units)
            break;
        taken += characterUnits(lead);
        // The min stops a character truncated at the end from stepping past the text.
        at += std::min(characterBytes(lead), utf8.size() - at);
    }
    return utf8.substr(0, at);
}

// A minimum width of 2 lets a four-byte character, two code units, fit on a row.
TextRows::TextRows(std::string text, std::size_t width) : text_(std::move(text)), width_(std::max<std::size_t>(width, 2))
{
    cut();
}

void TextRows::cut()
{
    starts_.clear();
    lengths_.clear();
    const std::size_t size = text_.size();
    std::size_t rowStart = 0;
    std::size_t units = 0;
    const auto endRow = [&](std::size_t end) {
        starts_.push_back(static_cast<std::uint32_t>(rowStart));
        lengths_.push_back(static_cast<std::uint32_t>(end - rowStart));
    };
    // With width 2, "abc\n" cuts to "ab", "c" and a final empty row, because reaching the end
    // always closes a row.
    for (std::size_t at = 0;;) {
        if (at == size) {
            endRow(at);
            break;
        }
        const auto c = static_cast<unsigned char>(text_[at]);
        if (c == '\n' || c == '\r') {
            endRow(at);
            // CR LF is consumed as one line end; its bytes belong to no row.
            at += c == '\r' && at + 1 < size && text_[at + 1] == '\n' ? 2 : 1;
            rowStart = at;
            units = 0;
            continue;
        }
        const std::size_t characterWidth = characterUnits(c);
        // The row is cut before a character that would overflow it, so a surrogate pair is never
        // split.
        if (units + characterWidth > width_) {
            endRow(at);
            rowStart = at;
            units = 0;
        }
        units += characterWidth;
        at += std::min(characterBytes(c), size - at);
    }
}

std::size_t TextRows::rowOf(std::size_t offset) const
{
    // upper_bound finds the first row starting after offset, so the row before it holds the
    // offset, as do line end bytes that fall between rows.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin()) - 1;
}

void TextRows::replace(std::size_t from, std::size_t to, std::string_view with)
{
    text_.replace(from, to - from, with);
    cut();
}

void TextRows::setWidth(std::size_t width)
{
    width_ = std::max<std::size_t>(width, 2);
    cut();
}

RowSlice::RowSlice(const TextRows& rows, std::size_t first, std::size_t end) : first_(first)
{
    // Each row takes no more code units than bytes, plus one CR per row, so this reserve is
    // enough.
    std::size_t size = end - first;
    for (std::size_t row = first; row < end; ++row)
        size += rows.rowLength(row);
    controlText_.reserve(size);
    for (std::size_t row = first; row < end; ++row) {
        if (row > first)
            controlText_ += L'\r';
        const std::size_t start = controlText_.size();
        appendUtf16(controlText_, std::string_view(rows.text()).substr(rows.rowStart(row), rows.rowLength(row)));
        controlStarts_.push_back(start);
        controlLengths_.push_back(controlText_.size() - start);
        textStarts_.push_back(rows.rowStart(row));
        textLengths_.push_back(rows.rowLength(row));
    }
}

std::size_t RowSlice::rowAt(std::size_t controlOffset) const
{
    const auto after = std::upper_bound(controlStarts_.begin(), controlStarts_.end(), controlOffset);
    const std::size_t index =
        after == controlStarts_.begin() ? 0 : static_cast<std::size_t>(after - controlStarts_.begin()) - 1;
    return first_ + index;
}

std::size_t RowSlice::textOffset(std::size_t controlOffset) const
{
    if (controlStarts_.empty())
        return 0;
    const std::size_t index = rowAt(controlOffset) - first_;
    const std::size_t start = controlStarts_[index];
    std::size_t column = std::min(controlOffset - start, controlLengths_[index]);
    // Equal counts mean every byte was one code unit, so the column is the byte offset; an offset
    // on the CR is clamped to the row's end.
    if (controlLengths_[index] == textLengths_[index])
        return textStarts_[index] + column;
    // An offset between the halves of a pair moves back to the pair's start.
    if (column > 0 && isHighSurrogate(controlText_[start + column - 1]))
        --column;
    return textStarts_[index] + utf8Length(std::wstring_view(controlText_).substr(start, column));
}

std::size_t RowSlice::controlOffset(std::size_t textOffset) const
{
    if (controlStarts_.empty() || textOffset <= textStarts_.front())
        return 0;
    const auto after = std::upper_bound(textStarts_.begin(), textStarts_.end(), textOffset);
    const std::size_t index = static_cast<std::size_t>(after - textStarts_.begin()) - 1;
    const std::size_t start = controlStarts_[index];
    const std::size_t bytes = std::min(textOffset - textStarts_[index], textLengths_[index]);
    if (controlLengths_[index] == textLengths_[index])
        return start + bytes;
    const std::wstring_view row = std::wstring_view(controlText_).substr(start, controlLengths_[index]);
    std::size_t column = 0;
    // Walks characters until the next one would pass the byte count, so an offset inside a
    // character maps to its start: in "aé", byte 2 maps to column 1.
    for (std::size_t walked = 0; column < row.size();) {
        const std::size_t character = utf8BytesAt(row, column);
        if (walked + character > bytes)
            break;
        walked += character;
        column += character == 4 ? 2 : 1;
    }
    return start + column;
}

ControlEdit editBetween(std::wstring_view before, std::wstring_view after)
{
    const std::size_t most = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < most && before[prefix] == after[prefix])
        ++prefix;
    // Never between the halves of a surrogate pair.
    if (prefix > 0 && isHighSurrogate(before[prefix - 1]))
        --prefix;
    std::size_t suffix = 0;
    // The suffix is capped at most - prefix so it never overlaps the prefix. For "abc" to "abXc",
    // the prefix is 2 and the suffix is 1, giving {2, 2, "X"}.
    while (suffix < most - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && isLowSurrogate(before[before.size() - suffix]))
        --suffix;
    return {prefix, before.size() - suffix, std::wstring(after.substr(prefix, after.size() - suffix - prefix))};
}

} // namespace hexquill::win32
