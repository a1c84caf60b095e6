#include "conversion/utf8_text.h"

#include <charconv>
#include <cstdint>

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

std::string_view utf8Prefix(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    std::size_t at = 0;
    while (at < bytes) {
        const std::size_t length = characterLength(text, at);
        if (at + length > bytes)
            break;
        at += length;
    }
    return text.substr(0, at);
}

bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80u) {
            ++units;
            ++at;
            continue;
        }
        const std::size_t length = characterLength(utf8, at);
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return units;
}

std::size_t utf8SizeOfUtf16(std::wstring_view utf16)
{
    std::size_t bytes = 0;
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const auto unit = static_cast<std::uint32_t>(utf16[at]);
        if (unit < 0x80u) {
            bytes += 1;
        } else if (unit < 0x800u) {
            bytes += 2;
        } else if (isHighSurrogate(utf16[at]) && at + 1 < utf16.size() && isLowSurrogate(utf16[at + 1])) {
            bytes += 4;
            ++at;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

void appendUtf16(std::wstring& out, std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80u) {
            out += static_cast<wchar_t>(lead);
            ++at;
            continue;
        }
        const std::size_t length = characterLength(utf8, at);
        if (length == 1) {
            out += static_cast<wchar_t>(0xFFFD);
            ++at;
            continue;
        }
        std::uint32_t code = lead & (0x7Fu >> length);
        for (std::size_t i = 1; i < length; ++i)
            code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3Fu);
        if (code >= 0x10000u) {
            code -= 0x10000u;
            out += static_cast<wchar_t>(0xD800u + (code >> 10));
            out += static_cast<wchar_t>(0xDC00u + (code & 0x3FFu));
        } else {
            out += static_cast<wchar_t>(code);
        }
        at += length;
    }
}

std::wstring toUtf16(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    appendUtf16(out, utf8);
    return out;
}

std::string toUtf8(std::wstring_view utf16)
{
    std::string out(utf8SizeOfUtf16(utf16), '\0');
    char* put = out.data();
    const auto encode = [&](std::uint32_t code, int length) {
        const unsigned lead = length == 2 ? 0xC0u : length == 3 ? 0xE0u : 0xF0u;
        *put++ = static_cast<char>(lead | (code >> (6 * (length - 1))));
        for (int i = length - 2; i >= 0; --i)
            *put++ = static_cast<char>(0x80u | ((code >> (6 * i)) & 0x3Fu));
    };
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        std::uint32_t code = static_cast<std::uint32_t>(utf16[at]) & 0xFFFFu;
        if (code < 0x80u) {
            *put++ = static_cast<char>(code);
            continue;
        }
        if (isHighSurrogate(utf16[at]) && at + 1 < utf16.size() && isLowSurrogate(utf16[at + 1])) {
            code = 0x10000u + ((code - 0xD800u) << 10) + (static_cast<std::uint32_t>(utf16[at + 1]) - 0xDC00u);
            ++at;
            encode(code, 4);
            continue;
        }
        if (code >= 0xD800u && code <= 0xDFFFu)
            code = 0xFFFDu;
        encode(code, code < 0x800u ? 2 : 3);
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
