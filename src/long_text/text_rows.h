#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A long text cut into display rows.
//
// Wine's rich edit control lays out text at a few microseconds a character:
// a table of megabytes would take minutes to show. A pane with a long text
// therefore keeps the text itself and gives the control only the rows around
// what is shown, one row a paragraph (see row_slice.h).
//
// The text is UTF-8, as the pane hands it out; widths count UTF-16 code
// units, as the control does.
namespace hexquill::long_text {

class TextRows {
public:
    TextRows() = default;
    // Cuts every line (ended by LF, CR LF or a lone CR) of the UTF-8 text into
    // rows of at most width UTF-16 code units, never inside a character. An
    // empty line is one empty row, and so is the end of a text that ends with
    // a line end. A width under 2 counts as 2.
    TextRows(std::string text, std::size_t width);

    const std::string& text() const { return text_; }
    std::size_t width() const { return width_; }
    std::size_t rowCount() const { return starts_.size(); }
    // In bytes.
    std::size_t rowStart(std::size_t row) const { return starts_[row]; }
    std::size_t rowLength(std::size_t row) const { return lengths_[row]; }
    std::size_t rowEnd(std::size_t row) const { return starts_[row] + lengths_[row]; }
    // Whether the row ends where a long line was cut, not at a line end.
    bool cutAfter(std::size_t row) const { return row + 1 < starts_.size() && starts_[row + 1] == rowEnd(row); }
    // The row that holds the byte offset; a line end belongs to the row before it.
    std::size_t rowOf(std::size_t offset) const;

    // Puts with in the place of the bytes [from, to) and cuts again the rows
    // that changed.
    void replace(std::size_t from, std::size_t to, std::string_view with);
    void setWidth(std::size_t width);

private:
    // Cuts rows from the row start at on, appending them to starts and
    // lengths, until a row would start at an offset for which stopAt says
    // yes; returns that offset, or npos at the end of the text.
    template <class StopAt>
    std::size_t cutFrom(std::size_t at, std::vector<std::uint32_t>& starts, std::vector<std::uint32_t>& lengths,
                        StopAt stopAt) const;

    std::string text_;
    std::size_t width_ = 2;
    std::vector<std::uint32_t> starts_{0};
    std::vector<std::uint32_t> lengths_{0};
};

} // namespace hexquill::long_text
