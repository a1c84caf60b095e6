#include "win32/picture_control.h"

#include "win32/window_class.h"

namespace hexquill::win32 {

namespace {

SIZE naturalSize(const Picture& picture)
{
    if (picture.bitmap) {
        BITMAP size{};
        GetObjectW(picture.bitmap, sizeof size, &size);
        return {size.bmWidth, size.bmHeight};
    }
    if (picture.icon) {
        ICONINFO info{};
        BITMAP size{};
        GetIconInfo(picture.icon, &info);
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof size, &size);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return {size.bmWidth, info.hbmColor ? size.bmHeight : size.bmHeight / 2};
    }
    return {0, 0};
}

void paint(HWND hwnd, const Picture& picture)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (picture.bitmap) {
        const SIZE size = naturalSize(picture);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, picture.bitmap);
        BitBlt(dc, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    } else if (picture.icon) {
        DrawIconEx(dc, 0, 0, picture.icon, 0, 0, 0, nullptr, DI_NORMAL);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK pictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* picture = reinterpret_cast<Picture*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* own = new Picture(*static_cast<const Picture*>(create->lpCreateParams));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(own));
        break;
    }
    case WM_PAINT:
        paint(hwnd, *picture);
        return 0;
    case WM_NCDESTROY:
        if (picture) {
            if (picture->bitmap)
                DeleteObject(picture->bitmap);
            delete picture;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        }
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerClass()
{
    static const ATOM atom = registerChildClass(kPictureClass, pictureProc);
    (void)atom;
}

} // namespace

HWND createPictureControl(HWND parent, RECT bounds, Picture picture)
{
    registerClass();
    SIZE size = naturalSize(picture);
    if (size.cx == 0 || size.cy == 0)
        size = {bounds.right - bounds.left, bounds.bottom - bounds.top};
    return CreateWindowExW(0, kPictureClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, bounds.left, bounds.top, size.cx, size.cy,
                           parent, nullptr, GetModuleHandleW(nullptr), &picture);
}

Picture pictureOf(HWND control)
{
    const auto* picture = reinterpret_cast<const Picture*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    return picture ? *picture : Picture{};
}

} // namespace hexquill::win32
