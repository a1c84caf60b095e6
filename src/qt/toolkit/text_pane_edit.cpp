#include "qt/toolkit/text_pane_edit.h"

#include <QFontMetrics>
#include <QMimeData>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cstring>
#include <utility>

#include "conversion/line_ends.h"

namespace hexquill::toolkit {

namespace {

// QTextDocument spends microseconds on every block (paragraph), which adds up
// to seconds for a table of a million lines. A text of many lines therefore
// goes in with only every kLinesPerBlock-th line end as a block end and the
// others as line separators (U+2028), which lay out as line breaks.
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

// The document has two kinds of line break, a block end and a line separator,
// and nothing else: it turns CR LF and a lone CR into block ends, and a line
// separator or paragraph separator in the text into a line break too. So each
// document position has a kind beside it, saying what a line break there
// stands for; a position whose kind is kAsShown is a character of the text,
// or a line break that stands for LF (as the Enter key types one).
constexpr char kAsShown = 0;
constexpr char kCrLf = 'c';
constexpr char kCr = 'r';
constexpr char kParagraphSeparator = 'p'; // the character U+2029 of the text
constexpr char kLineSeparator = 'l';      // the character U+2028 of the text

bool isLineBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// A text as the document takes it, with the kind of each position; kinds
// stays empty while every position is kAsShown, as in every table.
struct DocumentText {
    QString text;
    QByteArray kinds;
    qsizetype lineEnds = 0;
    qsizetype firstBlock = 0; // length of the first block
    qsizetype longestBlock = 0;
};

// LF, CR, and the line and paragraph separators.
bool isSpecial(char16_t c)
{
    return c == u'\n' || c == u'\r' || (c | 1) == 0x2029;
}

qsizetype countLineEnds(QStringView text)
{
    qsizetype n = text.count(u'\n');
    if (text.contains(u'\r')) {
        const std::u16string_view units(text.utf16(), static_cast<std::size_t>(text.size()));
        for (std::size_t at = 0; at < units.size(); ++at)
            n += units[at] == u'\r' && lineEndLength(units, at) == 1;
    }
    return n;
}

DocumentText forDocument(QString text)
{
    DocumentText result;
    result.lineEnds = countLineEnds(text);
    const bool group = result.lineEnds >= kGroupFromLines;
    // Most texts have no special character but LF, which indexOf() finds fast.
    const bool onlyLf = !text.contains(u'\r') && !text.contains(QChar(QChar::LineSeparator))
        && !text.contains(QChar(QChar::ParagraphSeparator));

    // Written in place, never ahead of what is read: a CR LF becomes one
    // position, so the text only shrinks.
    const qsizetype size = text.size();
    result.text = std::move(text);
    char16_t* const out = reinterpret_cast<char16_t*>(result.text.data());
    const char16_t* const in = out;
    qsizetype written = 0;
    qsizetype seen = 0;
    qsizetype blockStart = 0;
    const auto put = [&](char16_t c, char kind) {
        if (kind != kAsShown && result.kinds.isEmpty())
            result.kinds = QByteArray(size, kAsShown);
        if (!result.kinds.isEmpty())
            result.kinds[written] = kind;
        out[written++] = c;
    };
    const auto endBlock = [&] {
        if (blockStart == 0)
            result.firstBlock = written;
        result.longestBlock = qMax(result.longestBlock, written - blockStart);
        blockStart = written + 1;
    };
    const auto lineEnd = [&](char kind) {
        const bool blockEnd = !group || ++seen % kLinesPerBlock == 0;
        if (blockEnd)
            endBlock();
        put(blockEnd ? QChar::ParagraphSeparator : QChar::LineSeparator, kind);
    };
    qsizetype i = 0;
    while (i < size) {
        qsizetype plain = i;
        if (onlyLf) {
            const qsizetype lf = QStringView(in + i, size - i).indexOf(u'\n');
            plain = lf < 0 ? size : i + lf;
        } else {
            while (plain < size && !isSpecial(in[plain]))
                ++plain;
        }
        if (written != i)
            std::memmove(out + written, in + i, std::size_t(plain - i) * sizeof(char16_t));
        written += plain - i;
        i = plain;
        if (i == size)
            break;
        const char16_t c = in[i++];
        if (c == u'\n') {
            lineEnd(kAsShown);
        } else if (c == u'\r') {
            const bool crLf = lineEndLength(std::u16string_view(in, static_cast<std::size_t>(size)), static_cast<std::size_t>(i - 1)) == 2;
            i += crLf;
            lineEnd(crLf ? kCrLf : kCr);
        } else if (c == QChar::ParagraphSeparator) {
            endBlock();
            put(c, kParagraphSeparator);
        } else {
            put(c, kLineSeparator);
        }
    }
    endBlock();
    result.text.truncate(written);
    if (!result.kinds.isEmpty())
        result.kinds.truncate(written);
    return result;
}

void appendLineBreak(QString& out, char kind)
{
    switch (kind) {
    case kCrLf: out.append(QLatin1String("\r\n")); break;
    case kCr: out.append(QLatin1Char('\r')); break;
    case kParagraphSeparator: out.append(QChar(QChar::ParagraphSeparator)); break;
    case kLineSeparator: out.append(QChar(QChar::LineSeparator)); break;
    default: out.append(QLatin1Char('\n')); break;
    }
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

    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int) { followEdit(position, removed); });
}

void TextPaneEdit::followEdit(int position, int removed)
{
    textKnown_ = false;
    if (kinds_.isEmpty() || ownEdit_)
        return;
    // An edit that reaches the document's end is sometimes reported with the
    // document's final block end counted, which has no kind.
    const qsizetype oldSize = kinds_.size();
    const qsizetype newSize = document()->characterCount() - 1;
    const qsizetype cut = std::clamp<qsizetype>(removed, 0, qMax<qsizetype>(0, oldSize - position));
    const qsizetype put = cut + newSize - oldSize;
    // What comes in here is typed, or brought back by undo and redo: its line
    // breaks count as LF.
    kinds_.remove(position, cut);
    kinds_.insert(position, put, kAsShown);
}

QString TextPaneEdit::exactText(qsizetype from, qsizetype to) const
{
    const QString shown = document()->toRawText();
    to = qMin(to, shown.size());
    QString out;
    out.reserve(to - from + 16);
    qsizetype runStart = from;
    for (qsizetype i = from; i < to; ++i) {
        if (!isLineBreak(shown[i]))
            continue;
        out.append(QStringView(shown).mid(runStart, i - runStart));
        appendLineBreak(out, kinds_.isEmpty() ? kAsShown : kinds_.at(i));
        runStart = i + 1;
    }
    out.append(QStringView(shown).mid(runStart, to - runStart));
    return out;
}

const std::string& TextPaneEdit::utf8Text() const
{
    if (!textKnown_) {
        text_ = exactText(0, document()->characterCount() - 1).toStdString();
        textKnown_ = true;
    }
    return text_;
}

void TextPaneEdit::setUtf8Text(std::string_view text)
{
    if (text == utf8Text())
        return;
    replaceText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    text_.assign(text);
    textKnown_ = true;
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
    DocumentText prepared = forDocument(std::move(text));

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
    ownEdit_ = true;
    QTextCursor(doc).insertText(prepared.text);
    ownEdit_ = false;
    doc->setUndoRedoEnabled(undo);
    kinds_ = std::move(prepared.kinds);
    keepLayoutsOfHugeBlocks();
    moveCursor(QTextCursor::Start);

    if (showBarFirst)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TextPaneEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !isReadOnly()) {
        const QString pasted = source->text();
        QTextCursor cursor = textCursor();
        if (pasteCapacity_ != SIZE_MAX) {
            const std::size_t from = exactText(0, cursor.selectionStart()).toStdString().size();
            const std::size_t to =
                from + exactText(cursor.selectionStart(), cursor.selectionEnd()).toStdString().size();
            if (textSizeAfterReplacing(utf8Text(), from, to, pasted.toStdString()) > pasteCapacity_) {
                emit pasteRefused();
                return;
            }
        }
        const DocumentText prepared = forDocument(pasted);
        // The pasted text joins the block at the cursor; that block is laid
        // out while the text goes in when it is the only one changed.
        const qsizetype joined = cursor.block().length() + prepared.longestBlock;
        if (joined > kLongBlock)
            setWrapModeFor(joined);
        if (cursor.block().length() + prepared.firstBlock > kHugeBlock)
            cursor.block().layout()->setCacheEnabled(true);
        const int at = cursor.selectionStart();
        const qsizetype replaced = cursor.selectionEnd() - at;
        const bool tellKinds = !kinds_.isEmpty() || !prepared.kinds.isEmpty();
        if (kinds_.isEmpty() && tellKinds)
            kinds_ = QByteArray(document()->characterCount() - 1, kAsShown);
        ownEdit_ = true;
        cursor.insertText(prepared.text);
        ownEdit_ = false;
        if (tellKinds) {
            kinds_.replace(at, replaced,
                           prepared.kinds.isEmpty() ? QByteArray(prepared.text.size(), kAsShown) : prepared.kinds);
        }
        setTextCursor(cursor);
        keepLayoutsOfHugeBlocks();
        ensureCursorVisible();
        emit textPasted();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
    emit textPasted();
}

QMimeData* TextPaneEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(exactText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

} // namespace hexquill::toolkit
