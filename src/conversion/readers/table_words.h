#pragma once

// The words of a byte table in a language, or of a line of plain dump text:
// what stands between them, values written in hex, quotes and comments.
#include <cstddef>
#include <optional>
#include <string_view>

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

// What stands between the values of a table or a line of dump text.
constexpr bool isSeparator(char c)
{
    return isBlank(c) || c == ',' || c == ';' || c == '{' || c == '}' || c == '[' || c == ']' || c == '(' ||
           c == ')' || c == '=' || c == ':';
}

constexpr bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The word at or after text[at], where separates(c) tells what stands
// between words; at moves past it. Empty where no word is left.
template <typename Separates>
std::string_view nextWord(std::string_view text, std::size_t& at, Separates separates)
{
    while (at < text.size() && separates(text[at]))
        ++at;
    const std::size_t start = at;
    while (at < text.size() && !separates(text[at]))
        ++at;
    return text.substr(start, at - start);
}

// The digits of a prefixed hex value in a word (0x55, $55, &H55, 55h), or
// nothing.
std::optional<std::string_view> prefixedDigits(std::string_view word);

// Without a "//" comment, or a "# " one (Python's, not "#[" or "#include").
std::string_view withoutComments(std::string_view text);

// Where the quoted text that starts at text[at] ends (after its closing
// quote), or npos.
std::size_t quotedEnd(std::string_view text, std::size_t at);

// Where the first Python bytes literal (b'...' or b"...") from at starts:
// at its quote; npos where there is none.
std::size_t pythonQuote(std::string_view text, std::size_t at);

// Whether text holds a name as a whole word.
bool mentions(std::string_view text, std::string_view name);

inline bool isDataKeyword(std::string_view word) { return word == "db" || word == "DB" || word == ".byte"; }

// Words that make a table of the values after '=' in some language:
// bytes([...]), new Uint8Array([...]), Buffer.from([...]), byteArrayOf(...), &[...], vec![...],
// []byte{...}.
bool isTableWord(std::string_view word);

} // namespace hexquill::dump
