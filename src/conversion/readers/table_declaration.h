#pragma once

// The lines around a table's values in a language: its declaration, what
// may follow its last value, and whether it says its bytes are signed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hexquill::dump {

// What a line says about the table it belongs to: the name it declares
// or assigns to ("data" of "const unsigned char data[] = {", "data:",
// "data LABEL BYTE", "constexpr std::array<...> data{"), and for an
// assignment to one element ("table[1] := $55;") its index.
struct Declaration {
    std::string_view name;
    std::optional<std::uint64_t> index; // NAME[i] or NAME(i) on the left of '='
    std::size_t rest = 0;               // where the text after '=' or the label starts
    bool assigned = false;              // the line has '='
};

Declaration declarationOf(std::string_view text);

// Whether the table's declaration makes negative values bytes.
enum class Sign {
    Unsigned, // no signed bytes: a negative value is an error
    Signed,   // Kotlin's byteArrayOf, sbyte, i8, int8_t, signed char
    Either,   // byte[]: Java's bytes are signed, C#'s are not; the values tell
};

Sign signOf(std::string_view text);

// What may follow the last value or literal of a table: closers, commas,
// and Kotlin's decoding of its raw strings.
bool declarationRest(std::string_view text);

// A line without values that a table holds: its declaration, a label,
// its length symbol, an attribute or a lone "const".
bool isDeclaration(std::string_view text);

} // namespace hexquill::dump
