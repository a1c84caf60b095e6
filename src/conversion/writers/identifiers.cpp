#include "identifiers.h"

#include <algorithm>

namespace hexquill {

namespace {

constexpr std::size_t kMaxNameLength = 255;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWord(std::string_view a, std::string_view b, WordCase wordCase)
{
    if (wordCase == WordCase::Sensitive)
        return a == b;
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// The name as a message shows it: quoted, or described when it holds
// characters that a terminal line should not carry.
std::string shown(std::string_view name)
{
    const bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (!printable || name.size() > kMaxNameLength)
        return "the name";
    std::string quoted = "'";
    quoted.append(name).push_back('\'');
    return quoted;
}

} // namespace

std::optional<std::string> checkIdentifier(std::string_view name, const IdentifierRules& rules)
{
    const std::string language(rules.language);
    if (name.empty())
        return "the name of a " + language + " table must not be empty";
    const bool wellFormed = isLetter(name.front()) &&
                            std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c); });
    if (!wellFormed)
        return shown(name) + " is not a valid " + language + " identifier (letters, digits and _, not first a digit)";
    if (name.size() > kMaxNameLength)
        return "the name is longer than " + std::to_string(kMaxNameLength) + " characters";
    for (const std::string_view word : rules.reserved)
        if (sameWord(name, word, rules.wordCase))
            return shown(name) + " is a reserved word in " + language;
    for (const std::string_view word : rules.used)
        if (sameWord(name, word, rules.wordCase))
            return shown(name) + " would hide the " + std::string(word) + " that the " + language + " table uses";
    return std::nullopt;
}

std::optional<std::string> checkListOptions(const WriterOptions& options, const IdentifierRules& rules,
                                            std::size_t maxPerLine)
{
    if (auto problem = checkIdentifier(options.name, rules))
        return problem;
    if (options.perLine && (*options.perLine < 1 || *options.perLine > maxPerLine))
        return "bytes per line for " + std::string(rules.language) + " must be 1 to " + std::to_string(maxPerLine);
    return std::nullopt;
}

} // namespace hexquill
