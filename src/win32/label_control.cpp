#include "win32/label_control.h"

#include <string>

#include "win32/window_class.h"

namespace hexquill::win32 {

namespace {

struct LabelState {
    LabelStyle style;
    bool pressed = false;
};

LabelState* stateOf(HWND hwnd)
{
    return reinterpret_cast<LabelState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

std::wstring captionOf(HWND hwnd)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void paint(HWND hwnd, const LabelState& state)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HGDIOBJ old = SelectObject(dc, state.style.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, state.style.colour);
    const std::wstring caption = captionOf(hwnd);
    RECT area;
    GetClientRect(hwnd, &area);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

bool inside(HWND hwnd, LPARAM lParam)
{
    RECT area;
    GetClientRect(hwnd, &area);
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&area, point) != FALSE;
}

LRESULT CALLBACK labelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LabelState* state = stateOf(hwnd);
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* own = new LabelState{*static_cast<const LabelStyle*>(create->lpCreateParams)};
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(own));
        break;
    }
    case WM_PAINT:
        paint(hwnd, *state);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->style.font);
    case WM_SETCURSOR:
        if (state->style.cursor) {
            SetCursor(state->style.cursor);
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        if (state->style.onClick) {
            state->pressed = true;
            SetCapture(hwnd);
        }
        return 0;
    case WM_LBUTTONUP:
        if (state->pressed) {
            state->pressed = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
            if (inside(hwnd, lParam))
                state->style.onClick();
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (state)
            state->pressed = false;
        break;
    case WM_NCDESTROY:
        delete state;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerClass()
{
    static const ATOM atom = registerChildClass(kLabelClass, labelProc, CS_DBLCLKS);
    (void)atom;
}

// The caption's extent in the font, measured as it is painted.
SIZE captionSize(HWND parent, HFONT font, const wchar_t* caption)
{
    HDC dc = GetDC(parent);
    HGDIOBJ old = SelectObject(dc, font);
    RECT area{0, 0, 0, 0};
    DrawTextW(dc, caption, -1, &area, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(parent, dc);
    return {area.right, metrics.tmHeight};
}

} // namespace

HWND createLabel(HWND parent, POINT place, const wchar_t* caption, LabelStyle style)
{
    registerClass();
    const SIZE size = captionSize(parent, style.font, caption);
    return CreateWindowExW(0, kLabelClass, caption, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.x, place.y, size.cx, size.cy, parent,
                           nullptr, GetModuleHandleW(nullptr), &style);
}

COLORREF labelColour(HWND label)
{
    return stateOf(label)->style.colour;
}

HCURSOR labelCursor(HWND label)
{
    return stateOf(label)->style.cursor;
}

} // namespace hexquill::win32
