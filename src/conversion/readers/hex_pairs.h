#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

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

// The bytes of a text of hex pairs each after a single blank ("34 CF B9",
// as srec_cat writes TI-TXT and objcopy Verilog hex), appended to bytes;
// false, with bytes as they were, where the text is not exactly that.
inline bool spacedPairs(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    if (text.size() % 3 != 2)
        return false;
    const std::size_t from = bytes.size();
    for (std::size_t at = 0; at < text.size(); at += 3) {
        const unsigned value = hexPairValue(text[at], text[at + 1]);
        if (value > 0xFF || (at + 2 < text.size() && text[at + 2] != ' ')) {
            bytes.resize(from);
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

} // namespace hexquill::dump
