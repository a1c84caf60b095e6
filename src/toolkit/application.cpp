#include "application.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QtDebug>

#include <utility>

#include "rules.h"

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

void report(const QString& message) noexcept
{
    try {
        const ErrorReport errorReport{applicationTitle(), withFullStop(message)};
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

QString applicationTitle()
{
    return titleFromFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

void reportCurrentException() noexcept
{
    try {
        throw;
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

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
