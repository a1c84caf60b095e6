#pragma once

#include <QPlainTextEdit>

#include <cstddef>
#include <string>

#include "text_pane.h"

namespace hexquill::toolkit {

// An editable plain-text pane whose content the conversion engine works on as
// a hexquill::TextPane. Lines wrap at the pane's width (at word boundaries,
// or anywhere while the text has a line of many thousand characters), the
// vertical scroll bar shows only while needed, there is never a horizontal
// one, Tab moves the focus on, and the selection is hidden while the pane has
// no focus.
class TextPaneEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextPaneEdit(QWidget* parent = nullptr);

    // Most text (UTF-8 bytes, one per line end) the engine may put in the pane.
    void setCapacity(std::size_t capacity) { capacity_ = capacity; }
    std::size_t capacity() const { return capacity_; }

    // The pane's text as UTF-8 with LF line ends. Kept from the last read or
    // write until the document changes, so reading it again costs nothing.
    const std::string& utf8Text() const;

    // Replaces the pane's text, unless it already is text: re-laying out a
    // large document is what a conversion would spend most of its time on.
    void setUtf8Text(std::string text);

    hexquill::TextPane toTextPane() const;
    void setTextPane(const hexquill::TextPane& pane) { setUtf8Text(pane.text()); }

protected:
    // Pastes plain text the way setUtf8Text() puts it in, so that a large
    // paste is quick too.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void replaceText(QString text);
    void setWrapModeFor(qsizetype longestBlock);
    void keepLayoutsOfHugeBlocks();
    bool surelyTallerThanViewport(qsizetype characters, qsizetype lineEnds) const;

    std::size_t capacity_ = hexquill::kDefaultPaneCapacity;
    mutable std::string text_;
    mutable bool textKnown_ = false;
};

// A pane's text lent to the engine for one handler run.
class PaneTransfer {
public:
    // Empty: the engine gets an empty pane of the same capacity, for a pane
    // whose text it throws away before reading it (the output, the saved
    // copy); reading a large text it would not use costs time.
    enum class Start { WithText, Empty };

    explicit PaneTransfer(TextPaneEdit& edit, Start start = Start::WithText)
        : edit_(edit), pane_(start == Start::WithText ? edit.toTextPane() : hexquill::TextPane(edit.capacity()))
    {
    }

    hexquill::TextPane& pane() { return pane_; }

    // Shows the engine pane's text in the pane, where it changed.
    void writeBack() { edit_.setTextPane(pane_); }

private:
    TextPaneEdit& edit_;
    hexquill::TextPane pane_;
};

} // namespace hexquill::toolkit
