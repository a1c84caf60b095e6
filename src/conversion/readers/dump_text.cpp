/*
 * Implements the text helpers the dump readers share: trimming and testing words, reading hex and
 * other-base numbers, splitting a line into words with their offsets, telling prompt lines from
 * dump lines, and writing addresses and text for messages. The number readers give nothing rather
 * than a partial value, so a caller can take any failure as "not a number of that kind". shownText
 * and quoteText write characters that would be invisible in a message as escapes, and step through
 * the text one UTF-8 character at a time with characterLength.
 */
#include "conversion/readers/dump_text.h"

#include <algorithm>
#include <array>

#include "conversion/utf8_text.h"

namespace hexquill::dump {

std::string_view trim(std::string_view text)
{
    // NUL bytes at either end are cut along with blanks; '\r' and '\n' are not blanks here and
    // stay.
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\0'))
        text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

bool allHex(std::string_view text)
{
    // Words that are no hex mostly show it in their first characters (an
    // ASCII column that starts with a digit).
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return hexValue(c) >= 0; });
}

bool allDecimal(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::uint64_t> hexNumber(std::string_view digits)
{
    std::uint64_t value = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        // A backtick is skipped only between two characters, so "00000000`00401000" reads as
        // 0x401000, while a leading or trailing one fails as a non-hex character.
        if (c == '`' && i > 0 && i + 1 < digits.size())
            continue;
        const int v = hexValue(c);
        // A 17th digit would shift bits out of 64, so it gives nothing; leading zeros count as
        // digits too.
        if (v < 0 || ++count > 16)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(v);
    }
    // A backtick alone is not skipped, so only empty text reaches this with no digit.
    if (count == 0)
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> numberInBase(std::string_view digits, unsigned base)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int v = hexValue(c);
        // hexValue accepts letters, so the base check is what refuses "1a" in base 10.
        if (v < 0 || static_cast<unsigned>(v) >= base)
            return std::nullopt;
        // Both steps are checked for wrap-around: in base 10 "18446744073709551616" fails at its
        // last addition.
        if (__builtin_mul_overflow(value, std::uint64_t{base}, &value) ||
            __builtin_add_overflow(value, static_cast<std::uint64_t>(v), &value))
            return std::nullopt;
    }
    return value;
}

void splitWords(std::string_view line, std::vector<Token>& words)
{
    // The vector is cleared so it can be reused line after line; at is the byte offset of the
    // word, so "  ab cd" gives ("ab", 2) and ("cd", 5).
    words.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        if (at > start)
            words.push_back({line.substr(start, at - start), start});
    }
}

namespace {

bool startsWithWindbgPrompt(std::string_view line)
{
    // Prompts are short; only their start is looked at.
    line = line.substr(0, 24);
    // "0:000>", "0:000:x86>", "kd>", "lkd>", "1: kd>"
    for (std::string_view kernel : {"kd>", "lkd>"}) {
        // A kernel prompt must start within the first five characters after only digits, colons
        // and blanks: "1: kd>" matches, "xkd>" does not.
        const std::size_t at = line.find(kernel);
        if (at != std::string_view::npos && at <= 4) {
            const std::string_view before = line.substr(0, at);
            if (std::all_of(before.begin(), before.end(), [](char c) { return (c >= '0' && c <= '9') || c == ':' || c == ' '; }))
                return true;
        }
    }
    // The user-mode form: decimal digits before the first colon, then digits, colons and
    // lower-case letters up to '>', the first of them a digit, as in "0:000:x86>".
    const std::size_t colon = line.find(':');
    const std::size_t close = line.find('>');
    if (colon == std::string_view::npos || close == std::string_view::npos || colon == 0 || close < colon || close > 24)
        return false;
    if (!allDecimal(line.substr(0, colon)))
        return false;
    const std::string_view middle = line.substr(colon + 1, close - colon - 1);
    return !middle.empty() && std::all_of(middle.begin(), middle.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ':' || (c >= 'a' && c <= 'z');
    }) && middle.front() >= '0' && middle.front() <= '9';
}

} // namespace

bool isPromptLine(std::string_view line)
{
    line = trim(line);
    // Every prompt tested below starts with one of these characters, so most dump lines are
    // refused here without any search.
    if (line.empty() || std::string_view("([pg>$#0123456789kl").find(line.front()) == std::string_view::npos)
        return false;
    static constexpr std::array<std::string_view, 8> kPrompts = {
        "(gdb)", "(lldb)", "pwndbg>", "gef>", "gef\xE2\x9E\xA4", ">>>", "$ ", "# "};
    for (const std::string_view prompt : kPrompts)
        if (line.starts_with(prompt))
            return true;
    // radare2 and rizin: "[0x00401000]>"
    if (line.starts_with("[0x")) {
        const std::size_t close = line.find("]>");
        // Only hex digits may stand between "[0x" and "]>"; "[0x]>" is refused since allHex needs
        // at least one.
        if (close != std::string_view::npos && allHex(line.substr(3, close - 3)))
            return true;
    }
    return startsWithWindbgPrompt(line);
}

// Digits are made least significant first and then reversed; the do-while gives "0" for zero, and
// width only pads: (0x1F, 8) gives "0000001F", (0x401000, 4) gives "401000".
std::string hexAddress(std::uint64_t address, std::size_t width)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.push_back(kDigits[address & 15]);
        address >>= 4;
    } while (address != 0);
    while (digits.size() < width)
        digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string byteHex(std::uint8_t byte) { return hexAddress(byte, 2); }

namespace {

// The code point of a well-formed UTF-8 sequence of length bytes.
char32_t codePoint(std::string_view sequence)
{
    // The sequence must be two to four bytes; the lead keeps 5, 4 or 3 bits and each further byte
    // adds 6: C2 A0 gives (2 << 6) | 0x20 = 0xA0.
    const auto lead = static_cast<unsigned char>(sequence[0]);
    char32_t value = sequence.size() == 2 ? lead & 0x1Fu : sequence.size() == 3 ? lead & 0x0Fu : lead & 0x07u;
    for (std::size_t i = 1; i < sequence.size(); ++i)
        value = (value << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3Fu);
    return value;
}

// Characters beyond ASCII that show as a blank or as nothing, and so cannot
// be told apart in a message: the spaces, the zero-width characters, the
// line and paragraph separators, the soft hyphen, the byte order mark.
bool showsAsBlank(char32_t c)
{
    // The range 0x80 to 0x9F takes in the C1 control characters as well.
    return c == 0xA0 || c == 0xAD || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x205F && c <= 0x2064) || c == 0x3000 || c == 0xFEFF || (c >= 0x80 && c < 0xA0);
}

void appendHex(std::string& out, unsigned value, int digits)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Exactly digits digits are written, most significant first; higher bits of value are dropped.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xF];
}

} // namespace

std::string shownText(std::string_view text, std::size_t mostCharacters)
{
    std::string shown;
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < mostCharacters; ++characters) {
        // Each pass counts one character however many bytes it takes or shows as, so
        // mostCharacters limits characters read, not the width shown.
        const std::size_t length = characterLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        // A single byte that is a control character, DEL or a byte of 0x80 or more (no start of a
        // longer character) is shown as \x and two digits; a tab shows as \x09.
        if (length == 1 && (lead < 0x20 || lead >= 0x7F)) {
            shown += "\\x";
            appendHex(shown, lead, 2);
        } else if (const std::string_view sequence = text.substr(at, length);
                   length > 1 && showsAsBlank(codePoint(sequence))) {
            // Every code point showsAsBlank accepts fits in four hex digits, so U+00A0 shows as
            // "U+00A0".
            shown += "U+";
            appendHex(shown, static_cast<unsigned>(codePoint(sequence)), 4);
        } else {
            shown += text.substr(at, length);
        }
        at += length;
    }
    // The "..." is added only where text is left after the limit.
    if (at < text.size())
        shown += "...";
    return shown;
}

std::string quoteText(std::string_view text)
{
    std::string quoted(1, '\'');
    // Trimming first keeps leading blanks from using up the 40 characters.
    quoted += shownText(trim(text), 40);
    quoted += '\'';
    return quoted;
}

} // namespace hexquill::dump
