#include "text_pane_edit.h"

#include <QPalette>
#include <QTextDocument>
#include <QTextOption>

namespace hexquill::toolkit {

namespace {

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

void TextPaneEdit::setUtf8Text(const std::string& text)
{
    if (text == utf8Text())
        return;
    setPlainText(QString::fromStdString(text));
    if (readsBackUnchanged(text)) {
        text_ = text;
        textKnown_ = true;
    }
}

hexquill::TextPane TextPaneEdit::toTextPane() const
{
    return hexquill::TextPane::fromText(utf8Text(), capacity_);
}

} // namespace hexquill::toolkit
