#include "win32/handler_guard.h"

#include <optional>

#include "form/window_rules.h"
#include "win32/desktop_calls.h"
#include "win32/wide_text.h"

namespace hexquill::win32 {

std::string executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return toUtf8(path);
}

void showErrorBox(HWND owner, const std::string& message)
{
    const form::ErrorBox box = form::errorBoxFor(message, executablePath());
    desktopCalls().messageBox(owner, toWide(box.text).c_str(), toWide(box.caption).c_str(), MB_ICONERROR | MB_OK);
}

void runGuarded(HWND owner, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        if (const std::optional<std::string> message = form::messageOfCurrentException())
            showErrorBox(owner, *message);
    }
}

} // namespace hexquill::win32
