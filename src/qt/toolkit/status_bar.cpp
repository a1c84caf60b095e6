#include "qt/toolkit/status_bar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSizePolicy>

namespace hexquill::toolkit {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), panel_(new QLabel(this))
{
    panel_->setObjectName(QStringLiteral("SimplePanel"));
    panel_->setTextFormat(Qt::PlainText);
    // The panel takes the width it is given, whatever its text.
    panel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panel_->setMinimumWidth(0);
    // A permanent widget is never hidden by a temporary message.
    addPermanentWidget(panel_, 1);
    setSizeGripEnabled(true);
}

void StatusBar::setSimpleText(const QString& text)
{
    text_ = text;
    showText();
}

QString StatusBar::simpleText() const
{
    return text_;
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    showText();
}

void StatusBar::showText()
{
    const int room = panel_->contentsRect().width();
    const QString shown = panel_->fontMetrics().elidedText(text_, Qt::ElideRight, std::max(room, 0));
    panel_->setText(shown);
    panel_->setToolTip(shown == text_ ? QString() : text_);
}

} // namespace hexquill::toolkit
