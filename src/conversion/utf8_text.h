#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// String operations on UTF-8 text, the text the panes hold. Positions count
// characters, so a multi-byte character is one position and is never split. A
// byte that does not start a well-formed UTF-8 sequence counts as one
// character.
namespace hexquill {

// Bytes taken by the character that starts at text[at] (1 to 4).
std::size_t characterLength(std::string_view text, std::size_t at);

bool isAscii(std::string_view text);

// The characters from position start (counted from 1) on, at most count of
// them; empty when start lies beyond the end.
std::string_view substring(std::string_view text, std::size_t start, std::size_t count);

// Every occurrence of pattern, found left to right without overlap, replaced;
// replaced text is not searched again. pattern must not be empty.
std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

// Decimal digits with a minus sign for negative values, "0" for zero.
void appendDecimal(std::string& out, long long value);
std::string toDecimal(long long value);

} // namespace hexquill
