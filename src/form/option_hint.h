#pragma once

#include <string>

#include "dump_reading.h"

namespace hexquill::form {

// The table option that lets a stopped reading go on, or settles it, as the
// end of the error box's text: " (to go on: Table options, Gaps in the
// addresses: Join or Fill with)", say. Empty where the window offers none.
std::string optionHint(const DumpError& error);

} // namespace hexquill::form
