#pragma once

#include <string>

namespace hexquill::toolkit {

// Stands guard while the window system starts, that is while the
// QApplication is being made: Qt's messages are held back, and when Qt can
// start on no platform (no display to connect to, a platform plugin missing)
// report gets the reason in a few words and the process exits with code 1
// instead of Qt's abort. When the guard ends, the messages held back go on to
// the handler that was in place before.
class WindowSystemGuard {
public:
    using Report = void (*)(const std::string& reason);

    explicit WindowSystemGuard(Report report);
    ~WindowSystemGuard();

    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;
};

// Why the window system could not start, from the environment and the
// messages Qt gave while trying: "cannot connect to a display (DISPLAY is not
// set)", "cannot connect to the display :7", or, for any other reason, the
// platform Qt could not start on.
std::string windowSystemFailure(const std::string& platform, const std::string& display,
                                const std::string& messages);

} // namespace hexquill::toolkit
