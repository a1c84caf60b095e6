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

// The longest start of text of at most bytes bytes that ends between
// characters.
std::string_view utf8Prefix(std::string_view text, std::size_t bytes);

// UTF-16, the text of the Windows API and its controls, held in std::wstring
// one code unit an element (wchar_t is wider on other systems). A character
// outside the BMP is a surrogate pair; a byte of UTF-8 that starts no
// well-formed character is U+FFFD, one code unit, and so is a lone surrogate.
std::size_t utf16Length(std::string_view utf8);
// The UTF-8 bytes of UTF-16 text.
std::size_t utf8SizeOfUtf16(std::wstring_view utf16);
void appendUtf16(std::wstring& out, std::string_view utf8);
std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);
bool isHighSurrogate(wchar_t unit);
bool isLowSurrogate(wchar_t unit);

// Decimal digits with a minus sign for negative values, "0" for zero.
void appendDecimal(std::string& out, long long value);
std::string toDecimal(long long value);

} // namespace hexquill
