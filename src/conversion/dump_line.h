#pragma once

#include <string>
#include <string_view>

#include "conversion/text_pane.h"

// A dump line ("Trivo data"): positions 1-8 the address, 9-10 two blanks,
// 11-33 up to eight bytes as hex pairs separated by single blanks, then two
// blanks and the ASCII column. Only positions 11-33 are read, and nothing in
// them is checked: whatever stands there is passed on.
namespace hexquill {

inline constexpr std::size_t kByteColumnsStart = 11;
inline constexpr std::size_t kByteColumnsWidth = 23;
// Bytes up to the end of the byte columns, where those are ASCII.
inline constexpr std::size_t kByteColumnsEnd = kByteColumnsStart - 1 + kByteColumnsWidth;
// Pairs in the byte columns of a full dump line.
inline constexpr std::size_t kFullLinePairs = 8;

// The line's byte columns without blanks; a line that is exactly one blank
// stays as it is.
std::string normaliseLine(std::string_view line);
// The same, written into out (whose old content is dropped), so that a loop
// over many lines reuses one buffer.
void normaliseLineInto(std::string& out, std::string_view line);

// Replaces every line of the pane by its normalised form, in place.
void normalisePane(TextPane& pane);

} // namespace hexquill
