#include "table_options/settings_place.h"

#include <cstdlib>

namespace hexquill::options {

std::optional<std::filesystem::path> settingsFilePath()
{
    // The environment's wide form, so that a user name beyond the ANSI code
    // page survives.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || *appData == L'\0')
        return std::nullopt;
    const std::filesystem::path folder(appData);
    if (!folder.is_absolute())
        return std::nullopt;
    return folder / L"Hexquill" / L"settings.ini";
}

} // namespace hexquill::options
