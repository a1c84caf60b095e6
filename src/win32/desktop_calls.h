#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

// The calls through which the window reaches the desktop: the shell's open
// action for the help page's links, the error box, and the open and save
// dialogs. Tests put recorders in their place.
namespace hexquill::win32 {

struct DesktopCalls {
    decltype(&ShellExecuteA) shellExecute = &ShellExecuteA;
    decltype(&MessageBoxW) messageBox = &MessageBoxW;
    decltype(&GetOpenFileNameW) getOpenFileName = &GetOpenFileNameW;
    decltype(&GetSaveFileNameW) getSaveFileName = &GetSaveFileNameW;
};

DesktopCalls& desktopCalls();

} // namespace hexquill::win32
