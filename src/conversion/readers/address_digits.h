#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The address a run of lines expects. All its digits but the last two stand
// as text in the model line that layoutOrLabelsDiffer() compares each line
// with, and change there only when the last two carry over; the last two are
// compared apart, from a table, so that no line's compare waits on the model
// just written.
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

// Whether the two characters at digits are the hex digits of byte, each
// letter in either case.
inline bool hexPairIs(const unsigned char* digits, std::uint8_t byte)
{
    std::uint16_t shown, text, mask;
    std::memcpy(&shown, digits, sizeof shown);
    std::memcpy(&text, detail::kDigitPairs.text[byte].data(), sizeof text);
    std::memcpy(&mask, detail::kDigitPairs.mask[byte].data(), sizeof mask);
    return ((shown ^ text) & mask) == 0;
}

// The address of a run's next line, for addresses of 2 to 16 digits.
class ExpectedAddress {
public:
    // Writes the digits of value into the model's text and mask at the
    // address's place, all but the last two (whose mask it clears).
    ExpectedAddress(unsigned char* text, unsigned char* mask, std::size_t width, std::uint64_t value)
        : text_(text), mask_(mask), width_(width), value_(value)
    {
        writeHexDigits(text_, mask_, width_ - 2, value_ >> 8);
        mask_[width_ - 2] = mask_[width_ - 1] = 0;
    }

    std::uint64_t value() const { return value_; }

    // Whether a line's address, where the model's other digits agree with
    // it, is this one.
    bool lastDigitsMatch(const unsigned char* digits) const
    {
        return hexPairIs(digits + width_ - 2, static_cast<std::uint8_t>(value_));
    }

    // On to the address bytes further; false where it would have more
    // digits than the width.
    bool step(std::uint64_t bytes)
    {
        const std::uint64_t next = value_ + bytes;
        if (((next ^ value_) >> 8) != 0) {
            if (!fitsHexDigits(next, width_))
                return false;
            writeHexDigits(text_, mask_, width_ - 2, next >> 8);
        }
        value_ = next;
        return true;
    }

private:
    unsigned char* text_;
    unsigned char* mask_;
    std::size_t width_;
    std::uint64_t value_;
};

} // namespace hexquill::dump
