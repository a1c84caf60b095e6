#include "table_options/settings_place.h"

#include <cstdlib>

namespace hexquill::options {

namespace {

std::optional<std::filesystem::path> absoluteFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || *value == '\0')
        return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<std::filesystem::path> settingsFilePath()
{
    std::optional<std::filesystem::path> config = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (!config) {
        const std::optional<std::filesystem::path> home = absoluteFromEnvironment("HOME");
        if (!home)
            return std::nullopt;
        config = *home / ".config";
    }
    return *config / "hexquill" / "settings.ini";
}

} // namespace hexquill::options
