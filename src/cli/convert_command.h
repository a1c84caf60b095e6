#pragma once

#include <span>
#include <string_view>

#include "cli/platform.h"

namespace hexquill {

// hexquill-convert: see helpText() in command_line.cpp for what it does.
// Returns the exit code: 0 done, 1 a read or write failed, 2 a usage error.
// Messages end with the system's line end; --eol sets the table's.
int runConvertCommand(std::span<const std::string_view> args, const platform::Streams& streams);

} // namespace hexquill
