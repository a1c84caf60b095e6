#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small pieces of text handling that every dump reader shares.
namespace hexquill::dump {

// The length in bytes of the UTF-8 character that starts with lead, by the
// lead alone.
constexpr std::size_t utf8Length(unsigned char lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

namespace detail {
constexpr std::array<signed char, 256> kHexValues = [] {
    std::array<signed char, 256> values{};
    for (auto& value : values)
        value = -1;
    for (int i = 0; i < 10; ++i)
        values['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        values['a' + i] = static_cast<signed char>(10 + i);
        values['A' + i] = static_cast<signed char>(10 + i);
    }
    return values;
}();
} // namespace detail

// The value of a hex digit, or -1.
constexpr int hexValue(char c) { return detail::kHexValues[static_cast<unsigned char>(c)]; }

std::string_view trim(std::string_view text);
bool allHex(std::string_view text);
bool allDecimal(std::string_view text);

// The value of up to 16 hex digits (a backtick between them is allowed, as
// WinDbg writes 64-bit values); nothing otherwise.
std::optional<std::uint64_t> hexNumber(std::string_view digits);
// The value of digits in base 8, 10 or 16; nothing when one is not a digit of
// that base or the value does not fit.
std::optional<std::uint64_t> numberInBase(std::string_view digits, unsigned base);

// A word of a line and where it starts.
struct Token {
    std::string_view text;
    std::size_t at;
};

// The words of a line, separated by blanks and tabs.
void splitWords(std::string_view line, std::vector<Token>& words);

// Whether a line is a debugger's or shell's prompt with the command typed
// after it ("0:000> db eip", "(gdb) x/16xb $sp", "[0x00401000]> px"): such a
// line holds no dump.
bool isPromptLine(std::string_view line);

// An address as messages show it: upper-case hex, at least as wide as width.
std::string hexAddress(std::uint64_t address, std::size_t width = 8);
std::string byteHex(std::uint8_t byte);
// Text as a message shows it, at most mostCharacters characters of it and
// "..." after them: a byte that is no UTF-8 and a control character as \xA0,
// a character beyond ASCII that shows as a blank or as nothing as U+00A0.
std::string shownText(std::string_view text, std::size_t mostCharacters = std::string_view::npos);
// A line's text as a message quotes it, without its blanks around it and cut short.
std::string quoteText(std::string_view text);

} // namespace hexquill::dump
