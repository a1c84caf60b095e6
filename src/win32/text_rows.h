#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A long text cut into display rows, and a run of those rows as the rich edit
// control is given them.
//
// Wine's rich edit control lays out text at a few microseconds a character:
// a table of megabytes would take minutes to show. A pane with a long text
// therefore keeps the text itself and gives the control only the rows around
// what is shown, one row a paragraph.
//
// The text is kept as UTF-8, as the pane hands it out; widths and the
// control's offsets count UTF-16 code units, as the control does.
namespace hexquill::win32 {

// UTF-16 code units of UTF-8 text.
std::size_t utf16Length(std::string_view utf8);
// The UTF-8 bytes of UTF-16 text.
std::size_t utf8Length(std::wstring_view utf16);
// The longest start of UTF-8 text of at most units UTF-16 code units that
// ends between characters.
std::string_view utf8Prefix(std::string_view utf8, std::size_t units);

class TextRows {
public:
    TextRows() = default;
    // Cuts every line (ended by LF, CR LF or a lone CR) of the UTF-8 text into
    // rows of at most width UTF-16 code units, never inside a character. An
    // empty line is one empty row, and so is the end of a text that ends with
    // a line end. A width under 2 counts as 2.
    TextRows(std::string text, std::size_t width);

    const std::string& text() const { return text_; }
    std::size_t rowCount() const { return starts_.size(); }
    // In bytes.
    std::size_t rowStart(std::size_t row) const { return starts_[row]; }
    std::size_t rowLength(std::size_t row) const { return lengths_[row]; }
    // The row that holds the byte offset; a line end belongs to the row before it.
    std::size_t rowOf(std::size_t offset) const;

    // Puts with in the place of the bytes [from, to) and cuts the text into
    // rows again.
    void replace(std::size_t from, std::size_t to, std::string_view with);
    void setWidth(std::size_t width);

private:
    void cut();

    std::string text_;
    std::size_t width_ = 2;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> lengths_;
};

// The rows [first, end) of a text as the control holds them: UTF-16, joined
// by CR, the control's paragraph end, which stands for the line end that
// follows the row in the text, or for nothing where a long line was cut.
class RowSlice {
public:
    RowSlice() = default;
    RowSlice(const TextRows& rows, std::size_t first, std::size_t end);

    const std::wstring& controlText() const { return controlText_; }
    std::size_t firstRow() const { return first_; }
    std::size_t endRow() const { return first_ + controlStarts_.size(); }
    // The row of the text that the control's offset is in.
    std::size_t rowAt(std::size_t controlOffset) const;
    // From the control's offset to the text's byte offset and back; clamped
    // to the slice, and inside a character to its start.
    std::size_t textOffset(std::size_t controlOffset) const;
    std::size_t controlOffset(std::size_t textOffset) const;

private:
    std::size_t first_ = 0;
    std::wstring controlText_;
    std::vector<std::size_t> controlStarts_;
    std::vector<std::size_t> controlLengths_;
    std::vector<std::size_t> textStarts_;
    std::vector<std::size_t> textLengths_;
};

// What turned before into after: the code units [from, to) of before gave way
// to inserted.
struct ControlEdit {
    std::size_t from = 0;
    std::size_t to = 0;
    std::wstring inserted;
};
ControlEdit editBetween(std::wstring_view before, std::wstring_view after);

} // namespace hexquill::win32
