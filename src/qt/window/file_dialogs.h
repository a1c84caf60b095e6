#pragma once

#include <filesystem>
#include <optional>

class QWidget;

// The desktop's open and save dialogs of "Open dump..." and "Save bytes
// as..."; nothing when the user cancels.
namespace hexquill::qt {

std::optional<std::filesystem::path> askDumpToOpen(QWidget* parent);
std::optional<std::filesystem::path> askFileForBytes(QWidget* parent);

} // namespace hexquill::qt
