#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"

// Memory images written as words of several bytes (Verilog hex, Xilinx COE):
// each word is a value whose digits are most significant first; its bytes in
// memory are in the order --endian tells.
namespace hexquill::dump {

// Puts the bytes of the word that starts at from in bytes into memory order.
inline void wordInMemoryOrder(std::vector<std::uint8_t>& bytes, std::size_t from, Endian endian)
{
    if (endian == Endian::Little)
        std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
}

// What a caption adds for words of width bytes.
inline std::string wordsCaption(std::size_t width, Endian endian)
{
    if (width <= 1)
        return {};
    return ", words of " + std::to_string(width) + " bytes" +
           (endian == Endian::Little ? ", little-endian" : endian == Endian::Big ? ", big-endian" : "");
}

} // namespace hexquill::dump
