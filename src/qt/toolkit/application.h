#pragma once

#include <QAction>
#include <QApplication>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "form/handler_errors.h"

namespace hexquill::toolkit {

// Thrown to end a handler quietly: the error report shows no box for it.
using form::SilentAbort;

// What the error box shows.
struct ErrorReport {
    QString caption;
    QString text;
};

using ErrorReporter = std::function<void(const ErrorReport&)>;

// Makes what the error box shows from an error's message.
using ErrorBoxRule = std::function<ErrorReport(const QString& message)>;

// Replaces the function that shows error reports (by default a critical
// message box with one OK button) and returns the one it replaces. Tests put
// in a recorder so that no box blocks them.
ErrorReporter setErrorReporter(ErrorReporter reporter);

// Replaces the rule that makes the error box's caption and text (by default
// the application's name and the message as it is) and returns the one it
// replaces.
ErrorBoxRule setErrorBoxRule(ErrorBoxRule rule);

// Reports the exception being handled; call only inside a catch block. A
// SilentAbort shows nothing.
void reportCurrentException() noexcept;

// Runs f and reports any exception that escapes it, so that none reaches
// Qt's event loop.
template <class F>
void runGuarded(F&& f) noexcept
{
    try {
        f();
    } catch (...) {
        reportCurrentException();
    }
}

// Binds handler to the click of item: std::invoke(handler, receiver, item)
// runs under runGuarded, so handler is a method of Receiver taking the sender
// or a function taking the receiver and the sender.
template <class Receiver, class Handler>
QMetaObject::Connection bindClick(QAction* item, Receiver* receiver, Handler handler)
{
    return QObject::connect(item, &QAction::triggered, receiver, [item, receiver, handler] {
        runGuarded([&] { std::invoke(handler, receiver, static_cast<QObject*>(item)); });
    });
}

// The application object: owns the forms it creates, shows the main form,
// runs the event loop and reports errors that escape event handlers.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Creates a Form, stores it in reference and, being the first form, makes
    // it the main form. The form lives as long as the application.
    template <class Form>
    void createForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        if (!mainForm_)
            mainForm_ = form.get();
        forms_.push_back(std::move(form));
    }

    QWidget* mainForm() const { return mainForm_; }

    // Shows the main form and dispatches events until terminate().
    int run();

    // Ends the event loop with exit code 0; no window is asked to close.
    static void terminate();

    // A last line of defence: an exception thrown out of an event handler
    // that was not bound through bindClick is reported here.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::vector<std::unique_ptr<QWidget>> forms_;
    QWidget* mainForm_ = nullptr;
};

} // namespace hexquill::toolkit
