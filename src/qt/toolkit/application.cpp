#include "qt/toolkit/application.h"

#include <QMessageBox>
#include <QtDebug>

#include <optional>
#include <string>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hexquill::toolkit {

namespace {

void showErrorBox(const ErrorReport& report)
{
    QMessageBox box(QMessageBox::Critical, report.caption, report.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

ErrorReporter& currentReporter()
{
    static ErrorReporter reporter = showErrorBox;
    return reporter;
}

ErrorReport plainErrorBox(const QString& message)
{
    return {QCoreApplication::applicationName(), message};
}

ErrorBoxRule& currentRule()
{
    static ErrorBoxRule rule = plainErrorBox;
    return rule;
}

void report(const QString& message) noexcept
{
    try {
        const ErrorReport errorReport = currentRule() ? currentRule()(message) : plainErrorBox(message);
        if (currentReporter())
            currentReporter()(errorReport);
    } catch (...) {
        // Nothing may leave an error report, not even the reporter's own error.
        qCritical("%s", qUtf8Printable(message));
    }
}

} // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    return std::exchange(currentReporter(), std::move(reporter));
}

ErrorBoxRule setErrorBoxRule(ErrorBoxRule rule)
{
    return std::exchange(currentRule(), std::move(rule));
}

void reportCurrentException() noexcept
{
    try {
        if (const std::optional<std::string> message = form::messageOfCurrentException())
            report(QString::fromStdString(*message));
    } catch (...) {
        qCritical("An error could not be reported");
    }
}

// A conversion of a big paste makes and drops buffers of tens to hundreds of
// megabytes (the table's text, the document's layout of it). By default the
// C library maps each of them afresh and unmaps it when freed, so every
// conversion pays again for page faults on all of that memory, which costs
// more than the conversion itself. Keeping them on the heap lets the next
// conversion reuse the memory; the price is that memory the process once
// used is not handed back before it ends.
static void keepLargeBuffersForReuse()
{
#if defined(__GLIBC__)
    constexpr int kLarge = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, kLarge);
    mallopt(M_TRIM_THRESHOLD, kLarge);
#endif
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { keepLargeBuffersForReuse(); }

Application::~Application()
{
    // Forms go before the QApplication part of this object, last made first.
    while (!forms_.empty())
        forms_.pop_back();
}

int Application::run()
{
    if (mainForm_)
        mainForm_->show();
    return exec();
}

void Application::terminate()
{
    QCoreApplication::exit(0);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

} // namespace hexquill::toolkit
