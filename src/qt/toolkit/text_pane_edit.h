#pragma once

#include <QByteArray>
#include <QPlainTextEdit>

#include <cstdint>
#include <string>
#include <string_view>

namespace hexquill::toolkit {

// An editable plain-text pane that keeps every character it was given. Its
// text as it stands (utf8Text()) is what was set, pasted or typed: LF, CR LF
// and a lone CR each end a line and come back as they went in; every other
// character, a no-break space and the Unicode line and paragraph separators
// included, is text and comes back unchanged. Copying and cutting give the
// selected characters the same way.
//
// Lines wrap at the pane's width (at word boundaries, or anywhere while the
// text has a line of many thousand characters), the vertical scroll bar shows
// only while needed, there is never a horizontal one, Tab moves the focus on,
// and the selection is hidden while the pane has no focus.
class TextPaneEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextPaneEdit(QWidget* parent = nullptr);

    // The pane's text as it stands, as UTF-8. Kept from the last read or write
    // until the document changes, so reading it again costs nothing.
    const std::string& utf8Text() const;

    // Replaces the pane's text, unless it already is text: re-laying out a
    // large document is what a conversion would spend most of its time on.
    void setUtf8Text(std::string_view text);

    // The most text a paste may leave in the pane, in UTF-8 bytes with one a
    // line end. A paste that would pass it changes nothing and is reported
    // by pasteRefused().
    void setPasteCapacity(std::size_t bytes) { pasteCapacity_ = bytes; }

signals:
    void pasteRefused();
    // A paste or a drop changed the text.
    void textPasted();

protected:
    // Pastes plain text the way setUtf8Text() puts it in, so that a large
    // paste is quick too and keeps its characters.
    void insertFromMimeData(const QMimeData* source) override;
    // The selection's characters as they stand, for copying and cutting.
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString exactText(qsizetype from, qsizetype to) const;
    void followEdit(int position, int removed);
    void replaceText(QString text);
    void setWrapModeFor(qsizetype longestBlock);
    void keepLayoutsOfHugeBlocks();
    bool surelyTallerThanViewport(qsizetype characters, qsizetype lineEnds) const;

    // What each position of the document stands for where the document alone
    // cannot tell: which line end a line break was, and whether a line or
    // paragraph separator is a character of the text (see the .cpp file);
    // empty while there is nothing to tell.
    QByteArray kinds_;
    bool ownEdit_ = false; // kinds_ is set by the edit's maker

    std::size_t pasteCapacity_ = SIZE_MAX;
    mutable std::string text_;
    mutable bool textKnown_ = true;
};

} // namespace hexquill::toolkit
