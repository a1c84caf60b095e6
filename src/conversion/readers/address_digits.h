#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The address a run of lines expects, kept as text in the model line that
// layoutOrLabelsDiffer() compares each line with: written whole once, then stepped
// from line to line, mostly by rewriting its last two digits.
namespace hexquill::dump {

namespace detail {

// Each hex digit's character, and its mask in the model: a decimal digit must
// stand as it is, a letter may stand in either case (its mask leaves out the
// bit that tells the cases apart, which tells no other character from a letter).
inline constexpr std::array<unsigned char, 16> kDigitText = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
inline constexpr std::array<unsigned char, 16> kDigitMask = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xDF, 0xDF, 0xDF, 0xDF, 0xDF, 0xDF};

// The same for the two digits of each byte.
struct DigitPairs {
    std::array<std::array<unsigned char, 2>, 256> text, mask;
};
inline constexpr DigitPairs kDigitPairs = [] {
    DigitPairs pairs{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
        pairs.text[byte] = {kDigitText[byte >> 4], kDigitText[byte & 15]};
        pairs.mask[byte] = {kDigitMask[byte >> 4], kDigitMask[byte & 15]};
    }
    return pairs;
}();

} // namespace detail

// Whether value has at most width hex digits (width 0 to 16).
inline bool fitsHexDigits(std::uint64_t value, std::size_t width) { return width >= 16 || (value >> (4 * width)) == 0; }

// Writes the width hex digits of value (which it fits), most significant
// first, into a model's text and mask.
inline void writeHexDigits(unsigned char* text, unsigned char* mask, std::size_t width, std::uint64_t value)
{
    for (std::size_t i = 0; i < width; ++i, value >>= 4) {
        text[width - 1 - i] = detail::kDigitText[value & 15];
        mask[width - 1 - i] = detail::kDigitMask[value & 15];
    }
}

// Turns the digits written for before into those of after; false, writing
// nothing, where after has more than width digits.
inline bool stepHexDigits(unsigned char* text, unsigned char* mask, std::size_t width, std::uint64_t before,
                          std::uint64_t after)
{
    if (width >= 2 && ((before ^ after) >> 8) == 0) {
        std::memcpy(text + width - 2, detail::kDigitPairs.text[after & 0xFF].data(), 2);
        std::memcpy(mask + width - 2, detail::kDigitPairs.mask[after & 0xFF].data(), 2);
        return true;
    }
    if (!fitsHexDigits(after, width))
        return false;
    writeHexDigits(text, mask, width, after);
    return true;
}

} // namespace hexquill::dump
