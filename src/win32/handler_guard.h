#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

// Runs an event handler the way the message loop does: an error that escapes
// it ends the handler there and is shown in the error box, and the loop goes
// on. No exception ever crosses a window procedure.
namespace hexquill::win32 {

// The silent kind of error: it ends the handler and shows nothing.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// The executable's file name without its directory, as UTF-8.
std::string executableFileName();

// The error box for message: its text with a full stop after a final letter or
// digit, the application's title as its caption, an error icon and one OK
// button.
void showErrorBox(HWND owner, const std::string& message);

void runGuarded(HWND owner, const std::function<void()>& handler);

} // namespace hexquill::win32
