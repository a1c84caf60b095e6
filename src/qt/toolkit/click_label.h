#pragma once

#include <QLabel>
#include <QObject>

#include "application.h"

class QMouseEvent;

namespace hexquill::toolkit {

// A label with a click event. A click is a press and a release of the left
// button over the label; pressing on it and releasing elsewhere is none. The
// second press of a double-click arrives as a double-click, which is no click,
// so a double-click clicks once. The label takes no focus.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// Binds handler to the click of label: it runs with the label as its sender,
// under runGuarded.
template <class Receiver>
QMetaObject::Connection bindClick(ClickLabel* label, Receiver* receiver, void (Receiver::*handler)(QObject* sender))
{
    return QObject::connect(label, &ClickLabel::clicked, receiver, [label, receiver, handler] {
        runGuarded([&] { (receiver->*handler)(label); });
    });
}

} // namespace hexquill::toolkit
