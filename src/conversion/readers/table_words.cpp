/*
 * Picks apart the words of table and dump lines. It strips hex prefixes and suffixes, cuts off
 * trailing comments, finds where quoted text and Python bytes literals lie, matches whole names,
 * and recognizes the words that build a table from its values. None of these functions keeps
 * state, and each returns a view into the text it was given.
 */
#include "conversion/readers/table_words.h"

#include <algorithm>
#include <array>

namespace hexquill::dump {

std::optional<std::string_view> prefixedDigits(std::string_view word)
{
    // The "55h" form needs a leading decimal digit, so words such as "ah" are not hex. It returns
    // its digits without the suffix check below.
    std::string_view digits;
    if (word.starts_with("0x") || word.starts_with("0X"))
        digits = word.substr(2);
    else if (word.starts_with("$"))
        digits = word.substr(1);
    else if (word.starts_with("&H") || word.starts_with("&h"))
        digits = word.substr(2);
    else if ((word.ends_with("h") || word.ends_with("H")) && word.size() >= 2 && word[0] >= '0' && word[0] <= '9' &&
             allHex(word.substr(0, word.size() - 1)))
        return word.substr(0, word.size() - 1);
    else
        return std::nullopt;
    // "0x55u8" gives "55" and "0x55UL" gives "55"; a bare "0x" or "$" gives nothing.
    std::size_t end = 0;
    while (end < digits.size() && hexValue(digits[end]) >= 0)
        ++end;
    // Type suffixes and conversions after the digits: 0x55u8, 0x8B.toByte().
    const std::string_view suffix = digits.substr(end);
    const bool knownSuffix = suffix.empty() || suffix == ".toByte" || suffix == "u" || suffix == "U" ||
                             suffix == "u8" || suffix == "i8" || suffix == "L" || suffix == "UL";
    if (end == 0 || !knownSuffix)
        return std::nullopt;
    return digits.substr(0, end);
}

std::string_view withoutComments(std::string_view text)
{
    // "//" is cut only when no '"' comes before it, so a "//" inside a double-quoted string is
    // kept. This cut leaves trailing blanks in place.
    const std::size_t slashes = text.find("//");
    if (slashes != std::string_view::npos && text.substr(0, slashes).find('"') == std::string_view::npos)
        text = text.substr(0, slashes);
    // Only a '#' with a blank or line edge on both sides and no quote before it counts, so "#["
    // and "#include" are kept. Text before such a '#' is trimmed.
    for (std::size_t hash = text.find('#'); hash != std::string_view::npos; hash = text.find('#', hash + 1)) {
        if ((hash == 0 || isBlank(text[hash - 1])) && (hash + 1 == text.size() || isBlank(text[hash + 1])) &&
            text.substr(0, hash).find_first_of("'\"") == std::string_view::npos)
            return trim(text.substr(0, hash));
    }
    return text;
}

std::size_t quotedEnd(std::string_view text, std::size_t at)
{
    const char quote = text[at];
    // A backslash skips the character after it, so for "a\"b" in double quotes starting at 0, the
    // result is 6, not 4.
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == quote)
            return at + 1;
    }
    return std::string_view::npos;
}

std::size_t pythonQuote(std::string_view text, std::size_t at)
{
    // In "x = 'a', b'\x55'", the plain 'a' is skipped and the quote at 10, after a 'b' that
    // follows a blank, is returned. A plain double quote ends the search.
    for (std::size_t quote = text.find_first_of("'\"", at); quote != std::string_view::npos;
         quote = text.find_first_of("'\"", quote + 1)) {
        if (quote > at && (text[quote - 1] == 'b' || text[quote - 1] == 'B') &&
            (quote - 1 == at || !isNameChar(text[quote - 2])))
            return quote;
        if (text[quote] == '"')
            return std::string_view::npos;
        const std::size_t end = quotedEnd(text, quote);
        if (end == std::string_view::npos)
            return std::string_view::npos;
        quote = end - 1;
    }
    return std::string_view::npos;
}

bool mentions(std::string_view text, std::string_view name)
{
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        // Both ends must border a non-name character or the text's edge.
        if ((at == 0 || !isNameChar(text[at - 1])) && (end == text.size() || !isNameChar(text[end])))
            return true;
    }
    return false;
}

bool isTableWord(std::string_view word)
{
    // Since brackets and braces are separators, "[]byte{" leaves the word "byte" and "&[" leaves
    // "&".
    static constexpr std::array<std::string_view, 14> kWords = {
        "bytes",       "bytearray",      "new",  "Uint8Array", "Int8Array",       "Uint8Array.from",
        "Buffer.from", "byteArrayOf", "ubyteArrayOf", "arrayOf", "vec!", "&", "byte", "Int8Array.from"};
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

} // namespace hexquill::dump
