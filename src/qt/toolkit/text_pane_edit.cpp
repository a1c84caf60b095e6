#include "text_pane_edit.h"

#include <QFontMetrics>
#include <QMimeData>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <utility>

namespace hexquill::toolkit {

namespace {

// QTextDocument spends microseconds on every block (paragraph), which adds up
// to seconds for a table of a million lines. A text of many lines therefore
// goes in with only every kLinesPerBlock-th line end as a block end and the
// others as line separators (U+2028): they lay out as line breaks, and
// toPlainText() and copying give them back as line ends.
constexpr qsizetype kLinesPerBlock = 32;
constexpr qsizetype kGroupFromLines = 1024;

// Blocks longer than this keep their layout once made. QTextLayout otherwise
// drops it after laying out and builds it all again to draw the cursor or a
// line, which for a block of millions of characters takes most of a second.
constexpr qsizetype kHugeBlock = 64 * 1024;

// Wrapping at word boundaries looks ahead from every row to the next break
// opportunity, which is quadratic in a block with few of them (a C++ table
// of zero bytes has none). A document with a block longer than this wraps
// anywhere instead.
constexpr qsizetype kLongBlock = 16 * 1024;

// The text as the document is to take it: "\r\n" as "\n" (one line end to
// the document either way; a lone CR stays a block end) and, when there are
// many lines, all line ends but every kLinesPerBlock-th as line separators.
struct DocumentText {
    QString text;
    qsizetype lineEnds = 0;
    qsizetype firstBlock = 0;   // length of the first block
    qsizetype longestBlock = 0;
};

DocumentText forDocument(QString text)
{
    DocumentText result;
    if (text.contains(QLatin1Char('\r')))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.lineEnds = text.count(QLatin1Char('\n'));
    const bool group = result.lineEnds >= kGroupFromLines;

    qsizetype seen = 0;
    qsizetype blockStart = 0;
    QChar* const begin = text.data();
    QChar* const end = begin + text.size();
    const auto endBlock = [&](qsizetype at) {
        if (blockStart == 0)
            result.firstBlock = at;
        result.longestBlock = qMax(result.longestBlock, at - blockStart);
        blockStart = at + 1;
    };
    for (QChar* c = begin; c != end; ++c) {
        if (*c != QLatin1Char('\n'))
            continue;
        if (group && ++seen % kLinesPerBlock != 0)
            *c = QChar::LineSeparator;
        else
            endBlock(c - begin);
    }
    endBlock(text.size());
    result.text = std::move(text);
    return result;
}

// Whether the document gives back exactly this text from toPlainText(). It
// turns a CR into a line break, non-breaking spaces into blanks and the
// Unicode line and paragraph separators into line breaks.
bool readsBackUnchanged(const std::string& text)
{
    if (text.find('\r') != std::string::npos)
        return false;
    for (const char* special : {"\xC2\xA0", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        if (text.find(special) != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

TextPaneEdit::TextPaneEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setReadOnly(false);

    // Without focus the selection is painted with the inactive colour group;
    // making that highlight transparent hides it.
    QPalette pal = palette();
    pal.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    pal.setBrush(QPalette::Inactive, QPalette::HighlightedText, pal.brush(QPalette::Inactive, QPalette::Text));
    setPalette(pal);

    connect(document(), &QTextDocument::contentsChanged, this, [this] { textKnown_ = false; });
}

const std::string& TextPaneEdit::utf8Text() const
{
    if (!textKnown_) {
        text_ = toPlainText().toStdString();
        textKnown_ = true;
    }
    return text_;
}

void TextPaneEdit::setUtf8Text(std::string text)
{
    if (text == utf8Text())
        return;
    replaceText(QString::fromStdString(text));
    if (readsBackUnchanged(text)) {
        text_ = std::move(text);
        textKnown_ = true;
    }
}

hexquill::TextPane TextPaneEdit::toTextPane() const
{
    return hexquill::TextPane::fromText(utf8Text(), capacity_);
}

bool TextPaneEdit::surelyTallerThanViewport(qsizetype characters, qsizetype lineEnds) const
{
    const QFontMetrics metrics(font());
    const qsizetype rows = viewport()->height() / qMax(1, metrics.lineSpacing()) + 1;
    const qsizetype columns = viewport()->width() / qMax(1, metrics.horizontalAdvance(QLatin1Char('x')));
    return lineEnds + 1 > rows || characters / qMax<qsizetype>(1, columns) > rows;
}

void TextPaneEdit::setWrapModeFor(qsizetype longestBlock)
{
    const QTextOption::WrapMode mode =
        longestBlock > kLongBlock ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode)
        setWordWrapMode(mode);
}

void TextPaneEdit::keepLayoutsOfHugeBlocks()
{
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.length() > kHugeBlock)
            block.layout()->setCacheEnabled(true);
    }
}

void TextPaneEdit::replaceText(QString text)
{
    const DocumentText prepared = forDocument(std::move(text));

    // A scroll bar that appears after the text is laid out narrows the pane
    // and has all of it laid out again; show it first when it will be needed.
    const bool showBarFirst = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        && !verticalScrollBar()->isVisible() && surelyTallerThanViewport(prepared.text.size(), prepared.lineEnds);

    setPlainText(QString()); // also empties the undo history and scrolls to the top
    if (showBarFirst)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWrapModeFor(prepared.longestBlock);

    QTextDocument* doc = document();
    // A text of one block is laid out while it is inserted, so the first
    // block has to keep its layout from the start.
    doc->firstBlock().layout()->setCacheEnabled(prepared.firstBlock > kHugeBlock);
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor(doc).insertText(prepared.text);
    doc->setUndoRedoEnabled(undo);
    keepLayoutsOfHugeBlocks();
    moveCursor(QTextCursor::Start);

    if (showBarFirst)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TextPaneEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !isReadOnly()) {
        const DocumentText prepared = forDocument(source->text());
        QTextCursor cursor = textCursor();
        // The pasted text joins the block at the cursor; that block is laid
        // out while the text goes in when it is the only one changed.
        const qsizetype joined = cursor.block().length() + prepared.longestBlock;
        if (joined > kLongBlock)
            setWrapModeFor(joined);
        if (cursor.block().length() + prepared.firstBlock > kHugeBlock)
            cursor.block().layout()->setCacheEnabled(true);
        cursor.insertText(prepared.text);
        setTextCursor(cursor);
        keepLayoutsOfHugeBlocks();
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace hexquill::toolkit
