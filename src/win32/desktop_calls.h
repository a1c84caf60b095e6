#pragma once

#include <windows.h>
#include <shellapi.h>

// The two calls through which the window reaches the desktop: the shell's
// open action for the help page's links and the error box. Tests put
// recorders in their place.
namespace hexquill::win32 {

struct DesktopCalls {
    decltype(&ShellExecuteA) shellExecute = &ShellExecuteA;
    decltype(&MessageBoxW) messageBox = &MessageBoxW;
};

DesktopCalls& desktopCalls();

} // namespace hexquill::win32
