#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hexquill {

// Raised when a pane is asked to take more text than its capacity.
class CapacityExceeded : public std::length_error {
public:
    CapacityExceeded();
};

// Largest amount of text (UTF-8 bytes, one per line end) a pane takes. Large
// enough for every table of a 1 MiB binary's dump: the Delphi table of
// 1,048,576 bytes is about 24 MB.
inline constexpr std::size_t kDefaultPaneCapacity = 64u * 1024u * 1024u;

// Receives output lines one at a time. A pane is one; the command-line
// converter streams them to a file instead.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void addLine(std::string_view text) = 0;
};

// The text of a multi-line pane, handled as a list of lines numbered from 0.
// A line never holds its line end. The pane's text is its lines, each followed
// by a line end, except after putLine(0, ...) on an empty pane, which leaves
// one line with no line end after it.
class TextPane : public LineSink {
public:
    explicit TextPane(std::size_t capacity = kDefaultPaneCapacity);

    // Splits text into lines; LF, CR LF and a lone CR each end a line, and a
    // line end at the very end does not start another line. Not checked against capacity:
    // this is text the pane already shows.
    static TextPane fromText(std::string_view text, std::size_t capacity = kDefaultPaneCapacity);

    int count() const { return static_cast<int>(lines_.size()); }
    // The text of line index (empty when out of range). The view holds until
    // the pane is next changed.
    std::string_view getLine(int index) const;
    // Replaces line index; out of range does nothing, except index 0 on an
    // empty pane, which makes text the only line (no line end after it).
    void putLine(int index, std::string_view text);
    // Appends a line; throws CapacityExceeded when the text would pass the capacity.
    void addLine(std::string_view text) override;
    void clear();
    // Clears this pane, then adds every line of other, first to last.
    void assign(const TextPane& other);

    // Makes room for about bytes more text in lines more lines, so that a
    // pane filled line by line is not copied each time it outgrows its store.
    void reserve(std::size_t bytes, std::size_t lines);

    std::string text() const;
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::vector<std::string> lines() const;

private:
    struct Span {
        std::size_t offset;
        std::size_t length;
    };
    // Appends text to the store; copes with text that lies in the store.
    Span store(std::string_view text);

    // The lines' text back to back, so that a pane of a million lines is one
    // allocation, not a million. A replaced line's old text stays behind
    // until the pane is cleared.
    std::string store_;
    std::vector<Span> lines_;
    bool lastLineEnded_ = true;
    std::size_t size_ = 0;
    std::size_t capacity_;
};

} // namespace hexquill
