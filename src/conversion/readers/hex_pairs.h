#pragma once

#include <array>
#include <cstdint>

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

// The byte that two hex digits stand for, indexed by the first digit's
// character plus 256 times the second's; 0x100 where they are not two digits.
// Made by the compiler: made at start-up, it cost every run about a million
// instructions.
inline constexpr std::array<std::uint16_t, 65536> kPairValues = [] {
    std::array<std::uint16_t, 65536> values{};
    for (std::size_t index = 0; index < values.size(); ++index) {
        const int high = detail::kHexValues[index & 0xFF];
        const int low = detail::kHexValues[index >> 8];
        values[index] = high < 0 || low < 0 ? 0x100 : static_cast<std::uint16_t>(high << 4 | low);
    }
    return values;
}();

// The byte two hex digits stand for; 0x100 or more where they are not two
// digits. Every plain decoding of hex pairs goes through here.
inline unsigned hexPairValue(unsigned char first, unsigned char second)
{
    return kPairValues[first | static_cast<unsigned>(second) << 8];
}

} // namespace hexquill::dump
