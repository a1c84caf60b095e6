#include "win32/pane_keys.h"

namespace hexquill::win32 {

namespace {

bool down(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

bool shiftKeyDown()
{
    return down(VK_SHIFT);
}

PaneKey paneKeyOf(WPARAM key)
{
    const bool control = down(VK_CONTROL) && !down(VK_MENU);
    const bool shift = down(VK_SHIFT);
    if (control) {
        switch (key) {
        case 'C':
        case VK_INSERT: return PaneKey::Copy;
        case 'X': return PaneKey::Cut;
        case 'V': return PaneKey::Paste;
        case 'A': return PaneKey::SelectAll;
        case 'Z': return PaneKey::Undo;
        case 'Y': return PaneKey::Redo;
        case VK_HOME: return PaneKey::TextStart;
        case VK_END: return PaneKey::TextEnd;
        default: return PaneKey::Other;
        }
    }
    if (shift && key == VK_INSERT)
        return PaneKey::Paste;
    if (shift && key == VK_DELETE)
        return PaneKey::Cut;
    if (down(VK_MENU) && key == VK_BACK)
        return PaneKey::Undo;
    return PaneKey::Other;
}

bool isCaretKey(WPARAM key)
{
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        return true;
    default:
        return false;
    }
}

} // namespace hexquill::win32
