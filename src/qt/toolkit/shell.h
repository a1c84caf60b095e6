#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace hexquill::toolkit {

// Show command for a program the shell starts: a normal window.
inline constexpr int kShowNormal = 1;

// One request to the desktop shell, with the arguments it was given.
struct ShellRequest {
    QWidget* owner = nullptr;
    QString operation;
    QString file;
    QString parameters;
    QString directory;
    int showCommand = kShowNormal;

    bool operator==(const ShellRequest&) const = default;
};

using ShellHandler = std::function<bool(const ShellRequest&)>;

// Asks the desktop to carry out operation on file. The one operation known is
// "open" (in any letter case; an empty operation means it too): file is an
// absolute URL (http:, mailto:, ...) that goes to the desktop's default
// program for its scheme. The URL is handed over whole, as one argument and
// never through a shell, so no text in it can become a command. Parameters
// must be empty; owner, directory and showCommand are left to the desktop.
// Returns whether the desktop took the request; anything else (another
// operation, parameters, a relative or malformed URL) is refused with false.
bool shellExecute(QWidget* owner, const QString& operation, const QString& file, const QString& parameters,
                  const QString& directory, int showCommand);

// Replaces what shellExecute does (tests record the calls); returns the
// handler it replaces. An empty handler restores the desktop's.
ShellHandler setShellHandler(ShellHandler handler);

} // namespace hexquill::toolkit
