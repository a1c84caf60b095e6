/*
 * Checks a table's name against a language's rules and builds the message that says why it fails.
 * The character set is tested first, then a leading digit, the length, the reserved and fixed
 * words, the reserved forms, and the words the table's own text uses; the first failure wins.
 * Messages quote the name through shown, so control bytes and broken UTF-8 print as \xNN.
 * checkListOptions adds the bytes-per-line range on top of the name check.
 */
#include "conversion/writers/identifiers.h"

#include <algorithm>

#include "conversion/utf8_text.h"
#include "conversion/writers/reserved_words.h"

namespace hexquill {

namespace {

constexpr std::size_t kMaxShownLength = 255;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

char lower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// The insensitive case folds only ASCII letters, so "Int" matches "int" but bytes above 0x7F must
// match exactly.
bool sameWord(std::string_view a, std::string_view b, WordCase wordCase)
{
    if (wordCase == WordCase::Sensitive)
        return a == b;
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool anyWord(std::string_view name, const std::vector<std::string>& words, WordCase wordCase)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& word) { return sameWord(name, word, wordCase); });
}

// The name as a message shows it, quoted: well-formed UTF-8 as it is, a
// control character or a byte that starts no character as \xNN, and a long
// name cut after kMaxShownLength bytes.
std::string shown(std::string_view name)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string quoted = "'";
    for (std::size_t at = 0; at < name.size();) {
        // The cut is tested before each character, so a multi-byte character is never split; the
        // quoted text may end a few bytes past kMaxShownLength.
        if (at >= kMaxShownLength) {
            quoted += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(name[at]);
        const std::size_t length = characterLength(name, at);
        // A tab shows as \x09, so "a\tb" becomes 'a\x09b'.
        if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && length == 1)) {
            quoted += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
        } else {
            quoted.append(name.substr(at, length));
        }
        at += length;
    }
    quoted += '\'';
    return quoted;
}

bool reservedByForm(std::string_view name, ReservedForm form)
{
    switch (form) {
    case ReservedForm::None:
        return false;
    case ReservedForm::Implementation:
        // "_Foo" and "__x" are reserved, while "_foo" and a lone "_" are not.
        return name.size() >= 2 && name[0] == '_' && (name[1] == '_' || isUpper(name[1]));
    case ReservedForm::Underscores:
        // An empty name would pass this test, but checkIdentifier rejects empty names before it
        // gets here.
        return std::all_of(name.begin(), name.end(), [](char c) { return c == '_'; });
    case ReservedForm::AssemblerMacro:
        // The size must be above 4, so "____" counts as no macro name, while "__a__" does.
        return name.size() > 4 && name.starts_with("__") && name.ends_with("__");
    }
    return false;
}

std::string formReason(ReservedForm form)
{
    switch (form) {
    case ReservedForm::Implementation:
        return "names that start with __, or with _ and a capital letter, belong to the compiler and its library";
    case ReservedForm::Underscores:
        return "names of underscores alone are kept by the language";
    case ReservedForm::AssemblerMacro:
        return "names that start and end with __ belong to NASM's own macros and tokens";
    case ReservedForm::None:
        break;
    }
    return {};
}

} // namespace

std::optional<std::string> checkIdentifier(std::string_view name, const IdentifierRules& rules)
{
    const std::string language(rules.language);
    if (name.empty())
        return "the name of a " + language + " table must not be empty";
    // A name with '$' fails here unless the rules set dollar.
    const auto allowed = [&](char c) { return isLetter(c) || isDigit(c) || (rules.dollar && c == '$'); };
    if (!std::all_of(name.begin(), name.end(), allowed)) {
        // Every other character of the table is ASCII, which every compiler
        // reads alike; a name in another script would hang on the encoding
        // that a compiler takes a source file to be in.
        const std::string characters =
            rules.dollar ? "ASCII letters, digits, '_' and '$'" : "ASCII letters, digits and '_'";
        return shown(name) + " is not a valid " + language + " name: only " + characters + " are taken";
    }
    // The name is known to be non-empty here, so front() is valid.
    if (isDigit(name.front()))
        return shown(name) + " is not a valid " + language + " name: it starts with a digit";
    // All characters passed the ASCII test, so bytes and characters count alike.
    if (name.size() > rules.maxLength)
        return shown(name) + " is longer than " + std::to_string(rules.maxLength) + " characters, the longest a " +
               language + " table's name may be";
    const ReservedWords& words = reservedWords(rules.wordList);
    if (anyWord(name, words.reserved, rules.wordCase))
        return shown(name) + " is a reserved word in " + language;
    if (anyWord(name, words.fixed, rules.wordCase))
        return shown(name) + " has a fixed meaning in " + language;
    if (reservedByForm(name, rules.form))
        return shown(name) + " is reserved in " + language + ": " + formReason(rules.form);
    // The words the table's text uses follow the same case rule as the word lists.
    for (const std::string_view word : rules.used)
        if (sameWord(name, word, rules.wordCase))
            return shown(name) + " would hide the " + std::string(word) + " that the " + language + " table uses";
    return std::nullopt;
}

std::optional<std::string> checkListOptions(const WriterOptions& options, const IdentifierRules& rules,
                                            std::size_t maxPerLine)
{
    // The name is checked before perLine, so a bad name is reported even when perLine is out of
    // range too.
    if (auto problem = checkIdentifier(options.name, rules))
        return problem;
    if (options.perLine && (*options.perLine < 1 || *options.perLine > maxPerLine))
        return "bytes per line for " + std::string(rules.language) + " must be 1 to " + std::to_string(maxPerLine);
    return std::nullopt;
}

} // namespace hexquill
