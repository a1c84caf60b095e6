#include "utf8_text.h"

#include <charconv>

namespace hexquill {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

} // namespace

std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 1;
    }
    if (at + length > text.size())
        return 1;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high)
        return 1;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[at + i])))
            return 1;
    return length;
}

bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80u)
            return false;
    return true;
}

std::string_view substring(std::string_view text, std::size_t start, std::size_t count)
{
    if (start < 1)
        start = 1;
    std::size_t at = 0;
    for (std::size_t position = 1; position < start; ++position) {
        if (at >= text.size())
            return {};
        at += characterLength(text, at);
    }
    std::size_t end = at;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken)
        end += characterLength(text, end);
    return text.substr(at, end - at);
}

std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    std::string out;
    if (pattern.empty())
        return std::string(text);
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, pattern.size()) == pattern) {
            out += replacement;
            at += pattern.size();
            continue;
        }
        // Step a whole character, so a match never begins inside one.
        const std::size_t length = characterLength(text, at);
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

void appendDecimal(std::string& out, long long value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

std::string toDecimal(long long value)
{
    std::string out;
    appendDecimal(out, value);
    return out;
}

} // namespace hexquill
