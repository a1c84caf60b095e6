#pragma once

#include <array>

// The values of the digits of the three alphabets of 85 characters; -1 for
// a character that is none.
namespace hexquill::dump {

namespace detail {
constexpr std::array<signed char, 256> digitValues(const char (&alphabet)[86])
{
    std::array<signed char, 256> values{};
    for (auto& value : values)
        value = -1;
    for (int i = 0; i < 85; ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return values;
}
} // namespace detail

// Adobe's Ascii85: '!' to 'u'.
inline constexpr std::array<signed char, 256> kAscii85Digits =
    detail::digitValues("!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu");
inline constexpr std::array<signed char, 256> kZ85Digits =
    detail::digitValues("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#");
// git's binary patches and python3's base64.b85encode.
inline constexpr std::array<signed char, 256> kBase85Digits =
    detail::digitValues("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;<=>?@^_`{|}~");

} // namespace hexquill::dump
