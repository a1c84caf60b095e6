#pragma once

#include <string>

#include "conversion/readers/dump_reading.h"

namespace hexquill::form {

// The table option that lets a stopped reading go on, or settles it, as the
// end of the error box's text: " (to go on: Table options, Gaps in the
// addresses: Join or Fill with)", say. Empty where the window offers none.
std::string optionHint(const DumpError& error);

// Where the table options name the input format, a reading that stops says
// so: " (read as xxd, chosen in Table options, Input format)". Empty for auto.
std::string chosenFormatNote(std::string_view from);

} // namespace hexquill::form
