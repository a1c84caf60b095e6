#include "handler_guard.h"

#include <string_view>

#include "desktop_calls.h"
#include "wide_text.h"
#include "window_rules.h"

namespace hexquill::win32 {

std::string executableFileName()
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
    const std::size_t slash = path.find_last_of(L"\\/");
    return toUtf8(std::wstring_view(path).substr(slash == std::wstring::npos ? 0 : slash + 1));
}

void showErrorBox(HWND owner, const std::string& message)
{
    const form::ErrorBox box = form::errorBoxFor(message, executableFileName());
    desktopCalls().messageBox(owner, toWide(box.text).c_str(), toWide(box.caption).c_str(), MB_ICONERROR | MB_OK);
}

void runGuarded(HWND owner, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const SilentAbort&) {
    } catch (const std::exception& error) {
        showErrorBox(owner, error.what());
    } catch (...) {
        showErrorBox(owner, "Unknown error");
    }
}

} // namespace hexquill::win32
