#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/bytes/byte_receiver.h"

// The values of the converter's options, read as --gaps fill=XX, --fill,
// --per-line and --case read them; the window's table options read theirs
// with the same rules.
namespace hexquill {

// One or two hex digits, either case, "0x" before them or not.
std::optional<std::uint8_t> byteFromHex(std::string_view text);

// A count of bytes per line: decimal digits only, at least 1.
std::optional<std::size_t> perLineFromText(std::string_view text);

// A size in bytes: decimal digits, then K, M or G (either case) for KiB, MiB
// or GiB, or nothing; nothing when it is no size or more than 2^64 - 1.
std::optional<std::uint64_t> sizeFromText(std::string_view text);
// The shortest text sizeFromText reads as the size: "1G", "1536K", "100".
std::string sizeText(std::uint64_t size);

// "upper" or "lower".
std::optional<HexCase> hexCaseFromName(std::string_view name);

} // namespace hexquill
