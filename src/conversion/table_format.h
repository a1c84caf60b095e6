#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How the four tables are spelled, for the pane writers and the stream writers
// alike.
namespace hexquill {

// The name the Delphi, VB and C++ tables are declared with.
inline constexpr std::string_view kTableName = "table";

// The Delphi and VB tables: one assignment line per byte, numbered from 1
// over the whole input.
struct AssignmentStyle {
    std::string_view open;   // after the table name
    std::string_view middle; // between the number and the pair
    std::string_view close;  // after the pair
};
inline constexpr AssignmentStyle kDelphiStyle{"[", "] := $", ";"};
inline constexpr AssignmentStyle kVbStyle{"(", ") = &H", ""};

// The assembler table: "db " and the elements 0PPh of one dump line,
// separated by commas. An element with its comma takes five bytes.
inline constexpr std::size_t kAsmElementBytes = 5;

// The C++ table: the head " BYTE table[3] = {", then the elements 0xPP, each
// followed by a comma, the last one closed by a brace instead.
inline constexpr std::size_t kCppElementBytes = 5; // 0xPP,

std::string cppTableHead(std::string_view tableName, std::int64_t byteCount);

// The last element with its comma made the closing brace. Every comma in it
// becomes a brace, the one a pair may hold as well as the separator.
std::string closeCppTable(std::string_view lastElement);

} // namespace hexquill
