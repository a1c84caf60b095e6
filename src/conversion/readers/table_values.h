#pragma once

// The values of a byte table in a language: decimal numbers, prefixed hex,
// "\x55" runs and the escapes of C's and Python's string literals.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/table_declaration.h"

namespace hexquill::dump {

// A decimal byte of a language: "85", "-117" where the table holds
// signed bytes, "85u8"; nothing where the word is not a decimal number.
// Binary (0b1010) and Python's octal (0o17) are read in their bases too.
// sign is the table's, settled by the first value that tells (byte[]).
std::optional<std::uint8_t> decimalByte(std::string_view word, bool cast, Sign& sign, std::uint64_t number);

// The byte of two hex digits.
constexpr std::uint8_t hexPairByte(char high, char low)
{
    return static_cast<std::uint8_t>(hexValue(high) << 4 | hexValue(low));
}

// The byte of a prefixed hex value (0x55 of word, digits "55").
std::uint8_t prefixedByte(std::string_view word, std::string_view digits, std::uint64_t number);

// "\x55\x8b" as one word.
void hexEscapes(std::string_view word, std::vector<std::uint8_t>& bytes, std::uint64_t number);

// One escape of a string literal after its backslash at text[at]: C's, or
// Python's in a bytes literal. Returns where the escape ends.
std::size_t literalEscape(std::string_view text, std::size_t at, bool python, std::vector<std::uint8_t>& bytes,
                          std::uint64_t number);

// Turns the characters read from bytes[first] on, hex digits, into bytes.
void hexStringDigits(std::vector<std::uint8_t>& bytes, std::size_t first, std::uint64_t number);

} // namespace hexquill::dump
