#pragma once

#include <string>

#include "conversion/readers/dump_reading.h"

namespace hexquill {

// The options that let a stopped reading go on, or settle it, as the end of
// the converter's message: " (--gaps join to go on)", say. Empty when none does.
std::string remedyHint(const DumpError& error);

} // namespace hexquill
