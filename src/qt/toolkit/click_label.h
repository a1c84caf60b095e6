#pragma once

#include <QLabel>
#include <QObject>

#include <functional>

#include "qt/toolkit/application.h"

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

// Binds handler to the click of label as bindClick does for a menu item.
template <class Receiver, class Handler>
QMetaObject::Connection bindClick(ClickLabel* label, Receiver* receiver, Handler handler)
{
    return QObject::connect(label, &ClickLabel::clicked, receiver, [label, receiver, handler] {
        runGuarded([&] { std::invoke(handler, receiver, static_cast<QObject*>(label)); });
    });
}

} // namespace hexquill::toolkit
