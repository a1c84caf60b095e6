#pragma once

#include <windows.h>

// A picture control (window class "TImage") that shows a bitmap or an icon at
// its natural size, anchored at its top-left corner. With neither it stays
// empty, at the size it was given.
namespace hexquill::win32 {

inline constexpr wchar_t kPictureClass[] = L"TImage";

struct Picture {
    HBITMAP bitmap = nullptr; // owned by the control from creation on
    HICON icon = nullptr;     // shared; not destroyed by the control
};

HWND createPictureControl(HWND parent, RECT bounds, Picture picture);

// What the control shows.
Picture pictureOf(HWND control);

} // namespace hexquill::win32
