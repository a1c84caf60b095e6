#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>

// The system's open and save dialogs of "Open dump..." and "Save bytes
// as..."; nothing when the user cancels.
namespace hexquill::win32 {

std::optional<std::filesystem::path> askDumpToOpen(HWND owner);
std::optional<std::filesystem::path> askFileForBytes(HWND owner);

} // namespace hexquill::win32
