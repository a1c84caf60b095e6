/*
 * Turns the words and literals of a byte table into bytes, throwing DumpError with the line number
 * for anything that does not fit in a byte or is malformed. decimalByte reads decimal, binary and
 * Python-octal numbers. The Sign it is passed changes as it reads: an Either table becomes Signed
 * or Unsigned at its first value that tells, and later values are held to that choice. The other
 * functions append the bytes of hex escapes and string-literal escapes to a caller's vector, or
 * pack hex-digit characters already gathered there in place.
 */
#include "conversion/readers/table_values.h"

#include <string>

#include "conversion/readers/dump_reading.h"
#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

std::optional<std::uint8_t> decimalByte(std::string_view word, bool cast, Sign& sign, std::uint64_t number)
{
    const bool negative = word.starts_with("-");
    std::string_view digits = word.substr(negative ? 1 : 0);
    unsigned base = 10;
    // A base prefix is taken only when a digit follows it. A bare "0b" stays base 10 and ends with
    // the unknown suffix "b", so it returns nothing.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B' || digits[1] == 'o' ||
                                                   digits[1] == 'O')) {
        base = digits[1] == 'b' || digits[1] == 'B' ? 2 : 8;
        digits.remove_prefix(2);
    }
    std::size_t end = 0;
    // Each digit must be below '0' + base, so base 2 accepts 0 and 1, base 8 accepts 0 to 7, and
    // base 10 accepts 0 to 9.
    while (end < digits.size() && digits[end] >= '0' && digits[end] < static_cast<char>('0' + base))
        ++end;
    const std::string_view suffix = digits.substr(end);
    // ".toByte" is what remains of "0x8B.toByte()" style calls once '(' and ')' have split the
    // word as separators.
    if (end == 0 || !(suffix.empty() || suffix == ".toByte" || suffix == "u" || suffix == "U" || suffix == "u8" ||
                      suffix == "i8"))
        return std::nullopt;
    digits = digits.substr(0, end);
    // "017" throws, while a lone "0" is read.
    if (base == 10 && digits.size() > 1 && digits.front() == '0')
        throw DumpError(number, "number with a leading zero: " + quoteText(word) +
                                    " (octal in C, an error in Python; write hex with 0x)");
    const auto value = numberInBase(digits, base);
    // A negative value may reach 128 (-128); any other value may reach 255. Anything beyond, or
    // anything numberInBase does not return, throws.
    if (!value || *value > (negative ? 128u : 255u))
        throw DumpError(number, "value " + quoteText(word) + " is wider than a byte");
    // "-117" becomes 256 - 117 = 139 (0x8B). "-0" skips this branch and gives 0. A cast lets a
    // negative value through without touching the table's sign.
    if (negative && *value != 0) {
        if (!cast && sign != Sign::Signed && sign != Sign::Either)
            throw DumpError(number, "negative value " + quoteText(word) +
                                        " in a table that does not say its bytes are signed "
                                        "(Java's byte[], Kotlin's byteArrayOf, int8_t, (byte) casts do)");
        if (!cast && sign == Sign::Either)
            sign = Sign::Signed;
        return static_cast<std::uint8_t>(256 - *value);
    }
    // In a byte[] table, "200" settles the sign as Unsigned, so a later "-1" throws; "-1" first
    // settles Signed, so a later "200" throws.
    if (*value > 127 && !cast) {
        if (sign == Sign::Either)
            sign = Sign::Unsigned;
        else if (sign == Sign::Signed)
            throw DumpError(number,
                            "value " + quoteText(word) + " beyond a signed byte in a table of signed bytes");
    }
    return static_cast<std::uint8_t>(*value);
}

std::uint8_t prefixedByte(std::string_view word, std::string_view digits, std::uint64_t number)
{
    const auto value = hexNumber(digits);
    if (!value || *value > 0xFF)
        throw DumpError(number, "value " + quoteText(word) + " is wider than a byte");
    return static_cast<std::uint8_t>(*value);
}

void hexEscapes(std::string_view word, std::vector<std::uint8_t>& bytes, std::uint64_t number)
{
    while (!word.empty()) {
        // The word must be nothing but four-character \xHH pieces. A leftover such as "\x5"
        // throws; an empty word adds nothing.
        if (!word.starts_with("\\x") || word.size() < 4 || hexValue(word[2]) < 0 || hexValue(word[3]) < 0)
            throw DumpError(number, "not a \\x escape: " + quoteText(word));
        bytes.push_back(hexPairByte(word[2], word[3]));
        word.remove_prefix(4);
    }
}

std::size_t literalEscape(std::string_view text, std::size_t at, bool python, std::vector<std::uint8_t>& bytes,
                          std::uint64_t number)
{
    // text[at] is the escape character itself, and the returned index is just past the whole
    // escape.
    const char c = text[at++];
    switch (c) {
    case 'x': {
        if (at + 1 >= text.size() || hexValue(text[at]) < 0 || hexValue(text[at + 1]) < 0)
            throw DumpError(number, "\\x escape without two hex digits");
        // C would read a third digit into the same escape, Python would not.
        if (!python && at + 2 < text.size() && hexValue(text[at + 2]) >= 0)
            throw DumpError(number, "\\x escape followed by a hex digit: C and Python read " +
                                        quoteText(text.substr(at - 2, 5)) + " differently");
        bytes.push_back(hexPairByte(text[at], text[at + 1]));
        return at + 2;
    }
    case 'n': bytes.push_back('\n'); return at;
    case 't': bytes.push_back('\t'); return at;
    case 'r': bytes.push_back('\r'); return at;
    case 'a': bytes.push_back('\a'); return at;
    case 'b': bytes.push_back('\b'); return at;
    case 'f': bytes.push_back('\f'); return at;
    case 'v': bytes.push_back('\v'); return at;
    case '\\': case '"': case '\'':
        bytes.push_back(static_cast<std::uint8_t>(c));
        return at;
    case '?':
        // In Python, "\?" is not an escape: it falls through, is not octal, and throws.
        if (python)
            break;
        bytes.push_back('?');
        return at;
    default:
        break;
    }
    // Up to three octal digits are read: "\101" gives 65, while "\400" (256) throws.
    if (c >= '0' && c <= '7') {
        unsigned value = static_cast<unsigned>(c - '0');
        for (int i = 0; i < 2 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++i)
            value = value * 8 + static_cast<unsigned>(text[at++] - '0');
        if (value > 0xFF)
            throw DumpError(number, "octal escape wider than a byte");
        bytes.push_back(static_cast<std::uint8_t>(value));
        return at;
    }
    throw DumpError(number, std::string("unknown escape \\") + c);
}

void hexStringDigits(std::vector<std::uint8_t>& bytes, std::size_t first, std::uint64_t number)
{
    // An odd count throws before any byte is changed.
    const std::size_t count = bytes.size() - first;
    if (count % 2 != 0)
        throw DumpError(number, "odd number of hex digits in a hex string");
    for (std::size_t i = 0; i < count; i += 2) {
        const int high = hexValue(static_cast<char>(bytes[first + i]));
        const int low = hexValue(static_cast<char>(bytes[first + i + 1]));
        if (high < 0 || low < 0)
            throw DumpError(number, "not a hex digit in a hex string");
        // The pair at first+i is written to first+i/2, which is never after the pairs still to be
        // read, so packing in place works; "5","5","8","b" becomes 0x55, 0x8B.
        bytes[first + i / 2] = static_cast<std::uint8_t>(high << 4 | low);
    }
    bytes.resize(first + count / 2);
}

} // namespace hexquill::dump
