#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "bytes/byte_receiver.h"

// The values of the converter's options, read as --gaps fill=XX, --fill,
// --per-line and --case read them; the window's table options read theirs
// with the same rules.
namespace hexquill {

// One or two hex digits, either case, "0x" before them or not.
std::optional<std::uint8_t> byteFromHex(std::string_view text);

// A count of bytes per line: decimal digits only, at least 1.
std::optional<std::size_t> perLineFromText(std::string_view text);

// "upper" or "lower".
std::optional<HexCase> hexCaseFromName(std::string_view name);

} // namespace hexquill
