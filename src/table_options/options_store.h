#pragma once

#include <filesystem>
#include <string>

#include "table_options/table_options.h"

// The table options in the settings file, in the [table] section with the
// converter's option names as keys:
//   [table]
//   from=auto
//   name=data
//   per-line=
//   case=upper
//   gaps=stop
//   unreadable=error
namespace hexquill::options {

// The options the text keeps; a missing or unreadable value leaves its
// field's default, so a damaged or partial file gives what it still holds.
TableOptions optionsFromSettings(std::string_view text);
std::string settingsText(const TableOptions& options);

// The options in the file at path; the defaults when it cannot be read.
TableOptions loadTableOptions(const std::filesystem::path& path);

// Writes the options to the file at path, making its folder when missing. The
// file is written beside it first and then put in its place, so a failed
// write leaves the old file whole. Throws std::runtime_error naming the file
// when it cannot be written.
void saveTableOptions(const std::filesystem::path& path, const TableOptions& options);

} // namespace hexquill::options
