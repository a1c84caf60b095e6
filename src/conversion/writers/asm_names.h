#pragma once

#include <initializer_list>
#include <string_view>

namespace hexquill {

// x86 register names and the data directives, which no assembler takes as a
// label; each assembler adds its own words.
extern const std::initializer_list<std::string_view> kX86RegisterNames;

} // namespace hexquill
