#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// The clipboard's Unicode text (CF_UNICODETEXT).
namespace hexquill::win32 {

// The text on the clipboard, or nothing when it holds no text or is busy.
std::optional<std::wstring> clipboardText(HWND owner);
// Puts text on the clipboard in place of what it held, exactly: the block
// holds the text and its terminating NUL, nothing more. False when the
// clipboard is busy.
bool setClipboardText(HWND owner, std::wstring_view text);
// Text with every line end (LF, CR LF, a lone CR) as CR LF, as a copy of
// part of a pane gives it.
std::wstring withCrLf(std::wstring_view text);

} // namespace hexquill::win32
