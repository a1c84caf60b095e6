#include "status_bar.h"

#include <QLabel>

namespace hexquill::toolkit {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), panel_(new QLabel(this))
{
    panel_->setObjectName(QStringLiteral("SimplePanel"));
    panel_->setTextFormat(Qt::PlainText);
    // A permanent widget is never hidden by a temporary message.
    addPermanentWidget(panel_, 1);
    setSizeGripEnabled(true);
}

void StatusBar::setSimpleText(const QString& text)
{
    panel_->setText(text);
}

QString StatusBar::simpleText() const
{
    return panel_->text();
}

} // namespace hexquill::toolkit
