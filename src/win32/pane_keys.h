#pragma once

#include <windows.h>

// What a key pressed in a text pane asks for, beyond what the rich edit
// control does itself.
namespace hexquill::win32 {

enum class PaneKey {
    Other,
    Copy,       // Ctrl+C, Ctrl+Insert
    Cut,        // Ctrl+X, Shift+Delete
    Paste,      // Ctrl+V, Shift+Insert
    SelectAll,  // Ctrl+A
    Undo,       // Ctrl+Z, Alt+BackSpace
    Redo,       // Ctrl+Y
    TextStart,  // Ctrl+Home, with Shift to select
    TextEnd,    // Ctrl+End, with Shift to select
};

// The meaning of a WM_KEYDOWN's key, with the modifier keys as they are now.
PaneKey paneKeyOf(WPARAM key);
bool shiftKeyDown();
// Whether the key moves the caret, so that Shift with it selects.
bool isCaretKey(WPARAM key);

} // namespace hexquill::win32
