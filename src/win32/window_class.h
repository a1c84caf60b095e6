#pragma once

#include <windows.h>

namespace hexquill::win32 {

// Registers a window class of this program's windows: the arrow cursor and
// the button face behind. Call it once for each class.
ATOM registerChildClass(const wchar_t* name, WNDPROC procedure, UINT style = 0);

} // namespace hexquill::win32
