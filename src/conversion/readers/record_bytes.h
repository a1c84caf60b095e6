#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "conversion/readers/dump_text.h"

// What the record formats (Intel HEX, Motorola S-record) share: a line of hex
// digit pairs after a record mark, ending in a checksum.
namespace hexquill::dump {

// The bytes of a record's hex digits, or a DumpError naming what is wrong;
// format names the records in messages.
inline void recordBytes(std::string_view digits, std::uint64_t line, std::string_view format,
                        std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (hexValue(digits[i]) < 0)
            throw DumpError(line, std::string(format) + " record holds '" + std::string(1, digits[i]) +
                                      "', not a hex digit: " + quoteText(digits));
    if (digits.size() % 2 != 0)
        throw DumpError(line, std::string(format) + " record of an odd count of hex digits (" +
                                  std::to_string(digits.size()) + "): a digit is missing");
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(hexValue(digits[i]) << 4 | hexValue(digits[i + 1])));
}

// A record line trimmed; empty where it is blank, which is passed over. Text
// after the record that ends the records (on endLine, 0 while none has come)
// is refused, endRecord naming that record before its line number.
inline std::string_view recordLine(std::string_view text, std::uint64_t line, std::uint64_t endLine,
                                   std::string_view endRecord)
{
    text = trim(text);
    if (!text.empty() && endLine != 0)
        throw DumpError(line, "text after " + std::string(endRecord) + std::to_string(endLine) + ": " + quoteText(text));
    return text;
}

inline std::uint8_t byteSum(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<std::uint8_t>(sum);
}

} // namespace hexquill::dump
