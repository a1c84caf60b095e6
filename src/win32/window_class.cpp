/*
 * Fills a WNDCLASSEXW for this executable's module with the arrow cursor and the button-face
 * system colour, and registers it; a zero ATOM means registration failed.
 */
#include "win32/window_class.h"

namespace hexquill::win32 {

ATOM registerChildClass(const wchar_t* name, WNDPROC procedure, UINT style)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return RegisterClassExW(&wc);
}

} // namespace hexquill::win32
