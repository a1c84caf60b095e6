#include "qt/toolkit/click_label.h"

#include <QMouseEvent>

namespace hexquill::toolkit {

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    event->accept();
    // The label holds the mouse from the press on, so the release comes here
    // wherever it happens.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    // Not handed on as a press (QWidget's default), so that the release that
    // ends the double-click is no second click.
    pressed_ = false;
    event->accept();
}

} // namespace hexquill::toolkit
