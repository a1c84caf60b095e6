#include "win32/clipboard.h"

#include <cstring>

#include "conversion/line_ends.h"

namespace hexquill::win32 {

std::optional<std::wstring> clipboardText(HWND owner)
{
    if (!OpenClipboard(owner))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text ends at its NUL or at the end of the block, whichever comes first.
            const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
            text.emplace(chars, wcsnlen(chars, room));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool setClipboardText(HWND owner, std::wstring_view text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!block)
        return false;
    auto* chars = static_cast<wchar_t*>(GlobalLock(block));
    std::memcpy(chars, text.data(), text.size() * sizeof(wchar_t));
    chars[text.size()] = L'\0';
    GlobalUnlock(block);
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    if (!placed)
        GlobalFree(block);
    return placed;
}

std::wstring withCrLf(std::wstring_view text)
{
    std::wstring copy;
    copy.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t lineEnd = lineEndLength(text, at)) {
            copy += L"\r\n";
            at += lineEnd;
        } else {
            copy += text[at++];
        }
    }
    return copy;
}

} // namespace hexquill::win32
