#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "form/handler_errors.h"

// Runs an event handler the way the message loop does: an error that escapes
// it ends the handler there and is shown in the error box, and the loop goes
// on. No exception ever crosses a window procedure.
namespace hexquill::win32 {

// The silent kind of error: it ends the handler and shows nothing.
using form::SilentAbort;

// The executable's path, as UTF-8.
std::string executablePath();

// The error box for message: its text with a full stop after a final letter or
// digit, the application's title from the executable's name as its caption,
// an error icon and one OK button.
void showErrorBox(HWND owner, const std::string& message);

void runGuarded(HWND owner, const std::function<void()>& handler);

} // namespace hexquill::win32
