/*
 * Parses option values into optionals, empty on bad input and never throwing, so each caller
 * chooses how to report it. sizeFromText and sizeText share the unit table below, so every text
 * sizeText writes reads back as the same size.
 */
#include "cli/option_values.h"

#include <charconv>
#include <utility>

namespace hexquill {

std::optional<std::uint8_t> byteFromHex(std::string_view text)
{
    if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    // With at most two digits the value stays within 255, so the final cast never truncates; "0x"
    // alone or "0x100" is refused.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<std::size_t> perLineFromText(std::string_view text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no sign or space and stops at the first non-digit, so "12x" leaves end
    // short of the text and is refused, as is 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0)
        return std::nullopt;
    return value;
}

namespace {

// Ordered from the largest unit down, so sizeText picks the largest unit that divides a size.
constexpr std::pair<char, unsigned> kSizeUnits[] = {{'G', 30}, {'M', 20}, {'K', 10}};

} // namespace

std::optional<std::uint64_t> sizeFromText(std::string_view text)
{
    unsigned shift = 0;
    for (const auto& [letter, bits] : kSizeUnits) {
        if (!text.empty() && (text.back() == letter || text.back() == letter - 'A' + 'a')) {
            shift = bits;
            text.remove_suffix(1);
            break;
        }
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The shift must not push set bits past bit 63: "16G" gives 16 << 30, but 2^34 followed by G
    // has bit 34 set and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        (shift != 0 && (value >> (64 - shift)) != 0))
        return std::nullopt;
    return value << shift;
}

std::string sizeText(std::uint64_t size)
{
    // 1572864 is not a whole number of MiB but is 1536 KiB, giving "1536K"; zero skips every unit
    // and gives "0".
    for (const auto& [letter, bits] : kSizeUnits)
        if (size != 0 && size % (std::uint64_t{1} << bits) == 0)
            return std::to_string(size >> bits) + letter;
    return std::to_string(size);
}

std::optional<HexCase> hexCaseFromName(std::string_view name)
{
    if (name == "upper")
        return HexCase::Upper;
    if (name == "lower")
        return HexCase::Lower;
    return std::nullopt;
}

} // namespace hexquill
