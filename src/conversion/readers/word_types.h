#pragma once

// The element types of arrays of values wider than a byte, as the languages
// and assemblers name them, Python's struct formats, and the numbers that
// such arrays hold.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hexquill::dump {

// An element type: its width in bytes, whether negative values are its own,
// and where the name alone does not settle the width (C's long, GAS's
// .word), why not.
struct WordType {
    unsigned bytes = 0;
    bool isSigned = false;
    std::string_view unsettled = {};
    std::string_view name = {}; // as the text writes it, for messages
};

// The type that the names of a declaration give ("unsigned", "long", "long"
// of "unsigned long long"; "uint32_t"; "dd"), or nothing where none is a
// type's. javaArray: the type is followed by "[]" (Java's and C#'s long).
std::optional<WordType> typeOfNames(std::span<const std::string_view> names, bool javaArray);

// A run of one type in a struct format: "4I" is four of 4 bytes.
struct PackRun {
    std::uint64_t count = 0;
    WordType type;
    bool padding = false; // 'x': a zero byte that takes no value
};

// Python's struct format ("<4I", ">HH", "=Q"): its runs and byte order
// ('<' little, '>' or '!' big, 0 where the machine's own). Throws a
// DumpError on the given line for what it cannot read exactly.
struct PackFormat {
    char order = 0;
    bool native = false; // '@' or none: native alignment
    std::vector<PackRun> runs;
};
PackFormat readPackFormat(std::string_view format, std::uint64_t line);

// A number of an array: 0x1234, 1234h, $1234, 1234, -5, with _ between
// digits and C's, Java's, C#'s and Rust's suffixes (U, UL, ULL, L, u32).
struct WordNumber {
    std::uint64_t magnitude = 0;
    bool negative = false;
    unsigned hexDigits = 0;    // the digits written, for hex; 0 for decimal
    unsigned suffixBytes = 0;  // the width a Rust suffix gives (u16: 2), or 0
    bool suffixSigned = false; // the suffix is i16, i32, i64
};
// Nothing where the word is not a number; a DumpError where it is one that
// does not read (too wide, C's octal).
std::optional<WordNumber> readWordNumber(std::string_view word, std::uint64_t line);

} // namespace hexquill::dump
