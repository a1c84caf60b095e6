#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// The clipboard's Unicode text (CF_UNICODETEXT).
namespace hexquill::win32 {

// The text on the clipboard, or nothing when it holds no text or is busy.
std::optional<std::wstring> clipboardText(HWND owner);
// Puts text on the clipboard in place of what it held; false when it is busy.
bool setClipboardText(HWND owner, std::wstring_view text);

} // namespace hexquill::win32
