/*
 * Formats single byte values as list text: two hex digits in a chosen case, a hex value with a
 * prefix and suffix or a plain decimal, and a signed decimal for languages whose byte type is
 * signed.
 */
#include "conversion/writers/list_values.h"

namespace hexquill {

std::string hexDigits(std::uint8_t value, HexCase hexCase)
{
    const char* digits = hexCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // The high nibble picks the first digit and the low nibble the second, so 0x8B gives "8B".
    return {digits[value >> 4], digits[value & 0xF]};
}

std::string byteValue(std::uint8_t value, const WriterOptions& options, std::string_view prefix,
                      std::string_view suffix)
{
    if (options.base == ValueBase::Decimal)
        return std::to_string(value);
    return std::string(prefix) + hexDigits(value, options.hexCase) + std::string(suffix);
}

std::string signedDecimal(std::uint8_t value)
{
    // Converting through int8_t maps 0xFF to -1; widening to int keeps to_string from formatting a
    // char.
    return std::to_string(static_cast<int>(static_cast<std::int8_t>(value)));
}

} // namespace hexquill
