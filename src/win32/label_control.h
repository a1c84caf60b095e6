#pragma once

#include <windows.h>

#include <functional>

// A label (window class "TLabel"): one line of text in its own font and
// colour, sized to its caption. It never takes the focus. With a click
// handler, a press and release of the left button over it is one click; the
// second press of a double-click arrives as a double-click and is no click.
namespace hexquill::win32 {

inline constexpr wchar_t kLabelClass[] = L"TLabel";

struct LabelStyle {
    HFONT font = nullptr;        // shared; not destroyed by the label
    COLORREF colour = 0;
    HCURSOR cursor = nullptr;    // null: the arrow
    std::function<void()> onClick;
};

// Placed at left, top; its width and height follow the caption in the font.
HWND createLabel(HWND parent, POINT place, const wchar_t* caption, LabelStyle style);

// The label's colour and cursor, as it paints and sets them.
COLORREF labelColour(HWND label);
HCURSOR labelCursor(HWND label);

} // namespace hexquill::win32
