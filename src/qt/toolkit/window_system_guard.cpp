/*
 * Installs a Qt message handler for the lifetime of a WindowSystemGuard. Non-fatal messages are
 * kept in a file-level vector. A fatal message is joined to the held ones, and windowSystemFailure
 * turns that text, with QT_QPA_PLATFORM and DISPLAY, into a short reason for the report callback;
 * the process then exits with code 1. The destructor restores the previous handler and replays the
 * held messages to it, or to Qt's default output when there was none. All of this state is
 * file-level and overwritten by each constructor.
 */
#include "qt/toolkit/window_system_guard.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <string>
#include <vector>

namespace hexquill::toolkit {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

WindowSystemGuard::Report guardReport = nullptr;
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void holdOrFail(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, text});
        return;
    }
    std::string messages;
    for (const HeldMessage& held : heldMessages)
        messages += held.text.toStdString() + '\n';
    messages += text.toStdString();
    guardReport(windowSystemFailure(qEnvironmentVariable("QT_QPA_PLATFORM").toStdString(),
                                    qEnvironmentVariable("DISPLAY").toStdString(), messages));
    // Qt aborts when this handler returns; nothing of the half-made
    // application may run its destructors either.
    std::_Exit(1);
}

} // namespace

WindowSystemGuard::WindowSystemGuard(Report report)
{
    guardReport = report;
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(holdOrFail);
}

WindowSystemGuard::~WindowSystemGuard()
{
    qInstallMessageHandler(previousHandler);
    const QMessageLogContext context;
    for (const HeldMessage& held : heldMessages) {
        if (previousHandler)
            previousHandler(held.type, context, held.text);
        else
            qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
}

std::string windowSystemFailure(const std::string& platform, const std::string& display,
                                const std::string& messages)
{
    // An empty platform is treated as xcb, matching the name used in the last message, so a
    // missing DISPLAY is reported before anything else.
    const bool x11 = platform.empty() || platform.starts_with("xcb");
    if (x11 && display.empty())
        return "cannot connect to a display (DISPLAY is not set)";
    if (x11 && messages.find("could not connect to display") != std::string::npos)
        return "cannot connect to the display " + display;
    return "cannot start the window system (Qt platform \"" + (platform.empty() ? std::string("xcb") : platform)
        + "\")";
}

} // namespace hexquill::toolkit
