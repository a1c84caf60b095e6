#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "conversion/readers/hex_pairs.h"

// The plain reference versions of the checks that read a line by position:
// the vector versions (line_checks_sse2.h) must give the same answer for every
// input.
namespace hexquill::dump {

// Whether line differs from model at any of the first length characters
// where mask is 0xFF (mask is 0 where any character may stand); eight
// characters at a time, as the plain reading of each line compares them.
inline bool layoutDiffersReference(const unsigned char* line, const unsigned char* model, const unsigned char* mask,
                                   std::size_t length)
{
    const auto eightAt = [](const unsigned char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    };
    std::uint64_t differs = 0;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8)
        differs |= (eightAt(line + i) ^ eightAt(model + i)) & eightAt(mask + i);
    for (; i < length; ++i)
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
    unsigned notPair = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned value = hexPairValue(text[2 * i], text[2 * i + 1]);
        notPair |= value;
        out[i] = static_cast<std::uint8_t>(value);
    }
    return notPair < 0x100;
}

} // namespace hexquill::dump
