#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/readers/dump_text.h"

// The plain reference versions of the checks that read a line by position:
// the vector versions (line_checks_sse2.h) must give the same answer for every
// input.
namespace hexquill::dump {

// Whether line differs from model at any of the first length characters
// where mask is 0xFF (mask is 0 where any character may stand).
inline bool layoutDiffersReference(const unsigned char* line, const unsigned char* model, const unsigned char* mask,
                                   std::size_t length)
{
    unsigned char differs = 0;
    for (std::size_t i = 0; i < length; ++i)
        differs |= static_cast<unsigned char>((line[i] ^ model[i]) & mask[i]);
    return differs != 0;
}

// Whether every one of the first length characters of line where mask is
// 0xFF is a decimal digit.
inline bool decimalWhereMaskedReference(const unsigned char* line, const unsigned char* mask, std::size_t length)
{
    bool decimal = true;
    for (std::size_t i = 0; i < length; ++i)
        decimal &= mask[i] == 0 || (line[i] >= '0' && line[i] <= '9');
    return decimal;
}

// Decodes count pairs of hex digits (2 * count characters) into count bytes;
// false when a character is no hex digit (out then holds what was decoded).
inline bool decodeHexPairsReference(const unsigned char* text, std::size_t count, std::uint8_t* out)
{
    int notHex = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = hexValue(static_cast<char>(text[2 * i]));
        const int low = hexValue(static_cast<char>(text[2 * i + 1]));
        notHex |= high | low;
        out[i] = static_cast<std::uint8_t>((high & 15) << 4 | (low & 15));
    }
    return notHex >= 0;
}

} // namespace hexquill::dump
