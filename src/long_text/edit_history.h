#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

// The edit history of a long text, kept by the pane itself: the control is
// given other rows as the view moves, and loses its own history each time.
namespace hexquill::long_text {

// In bytes of the text; the anchor stays where a selection started, the
// caret moves.
struct Selection {
    std::size_t anchor = 0;
    std::size_t caret = 0;

    std::size_t from() const { return anchor < caret ? anchor : caret; }
    std::size_t to() const { return anchor < caret ? caret : anchor; }
    bool empty() const { return anchor == caret; }
    bool operator==(const Selection&) const = default;
};

// At the byte at, removed gave way to inserted.
struct TextEdit {
    std::size_t at = 0;
    std::string removed;
    std::string inserted;
    Selection before;
    Selection after;
};

class EditHistory {
public:
    // As many steps back as the rich edit control keeps by default.
    static constexpr std::size_t kMostSteps = 100;
    // The most bytes of text the steps may hold: each paste over a long text
    // holds the text it replaced and the text pasted. The oldest steps go
    // first; the newest step stays whatever its size.
    static constexpr std::size_t kMostBytes = std::size_t{64} << 20;

    explicit EditHistory(std::size_t mostBytes = kMostBytes) : mostBytes_(mostBytes) {}

    // A new edit; what was undone can no longer be redone.
    void record(TextEdit edit);
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // The edit to take back, or to make again; null when there is none.
    const TextEdit* undo();
    const TextEdit* redo();
    void clear();
    // The bytes of text the steps hold, to undo and to redo.
    std::size_t heldBytes() const { return heldBytes_; }

private:
    static std::size_t bytesOf(const TextEdit& edit) { return edit.removed.size() + edit.inserted.size(); }

    std::deque<TextEdit> done_;
    std::vector<TextEdit> undone_;
    std::size_t mostBytes_;
    std::size_t heldBytes_ = 0;
};

} // namespace hexquill::long_text
