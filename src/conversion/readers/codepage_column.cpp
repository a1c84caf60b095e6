/*
 * Checks a dump line's text column against its bytes, reading the column as UTF-8 one character
 * per byte. A printable ASCII byte must show as itself. Bytes from 0xA0 up must show as the same
 * code point, and bytes 0x80-0x9F as their table entry. Any byte may show as a placeholder. The
 * first mismatch becomes a message.
 */
#include "conversion/readers/codepage_column.h"

#include <algorithm>
#include <array>

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

namespace {

// Windows-1252 at 0x80-0x9F; 0 where it has no character.
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code point of one UTF-8 character; 0xFFFFFFFF where it is none.
char32_t codePoint(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return lead < 0x80 ? lead : 0xFFFFFFFF;
    // The lead byte's payload bits depend on the character's length. For "é" (C3 A9), 0xC3 & 0x1F
    // is 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t value = lead & (0x7F >> character.size());
    for (const char c : character.substr(1)) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            return 0xFFFFFFFF;
        value = value << 6 | (static_cast<unsigned char>(c) & 0x3F);
    }
    return value;
}

bool shows(std::uint8_t byte, char32_t shown)
{
    if (byte >= 0x20 && byte < 0x7F)
        return shown == byte;
    if (shown == '.' || shown == '?' || shown == 0xFFFD || (shown == ' ' && byte == 0))
        return true;
    if (byte >= 0xA0)
        return shown == byte;
    // Table entries of 0 match no character. Control bytes and 0x7F match only the placeholders.
    return byte >= 0x80 && kWindows1252[byte - 0x80] != 0 && shown == kWindows1252[byte - 0x80];
}

} // namespace

std::string codepageContradiction(std::span<const std::uint8_t> bytes, std::string_view column)
{
    std::size_t index = 0;
    // index counts bytes and at moves by each character's UTF-8 length, capped at the column's
    // end. The check stops at whichever runs out first.
    for (std::size_t at = 0; at < column.size() && index < bytes.size(); ++index) {
        const std::size_t length = std::min(utf8Length(static_cast<unsigned char>(column[at])), column.size() - at);
        const std::string_view character = column.substr(at, length);
        at += length;
        if (!shows(bytes[index], codePoint(character)))
            return "the ASCII column shows '" + shownText(character) + "' for byte " + byteHex(bytes[index]) +
                   " (byte " + std::to_string(index + 1) + " of the line)";
    }
    return {};
}

} // namespace hexquill::dump
