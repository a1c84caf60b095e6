#pragma once

#include <filesystem>
#include <optional>

namespace hexquill::options {

// Where the window keeps its settings, as each system keeps a user's:
//   Linux    $XDG_CONFIG_HOME/hexquill/settings.ini, or without it (or when
//            it is not an absolute path) ~/.config/hexquill/settings.ini
//   Windows  %APPDATA%\Hexquill\settings.ini
// Nothing when the environment names no such folder; the window then keeps
// no settings.
std::optional<std::filesystem::path> settingsFilePath();

} // namespace hexquill::options
