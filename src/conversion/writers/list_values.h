#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/bytes/byte_receiver.h"

namespace hexquill {

// The byte's two hex digits in the options' case.
std::string hexDigits(std::uint8_t value, HexCase hexCase);

// The byte as a list writes it: prefix, hex digits, suffix ("0x8B", "$8B",
// "08Bh"), or its decimal value when the options ask for decimal.
std::string byteValue(std::uint8_t value, const WriterOptions& options, std::string_view prefix,
                      std::string_view suffix = {});

// The byte as a signed 8-bit value (Java's and Kotlin's Byte): 0x8B is -117.
std::string signedDecimal(std::uint8_t value);

} // namespace hexquill
