#include "conversion/readers/hex_reader.h"

#include <utility>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/table_values.h"
#include "conversion/readers/table_words.h"

namespace hexquill::dump {

// Whether a line is in a language, where numbers are decimal unless
// written otherwise, rather than dump text, where bare numbers are hex.
bool HexReader::isLanguageLine(std::string_view text, const Declaration& declaration,
                               std::string_view firstWord) const
{
    return depth_ > 0 || declaration.assigned || !declaration.name.empty() ||
           text.find_first_of(",[]{}()=") != std::string_view::npos ||
           (isDataKeyword(firstWord) && !tableName_.empty());
}

void HexReader::words(std::string_view text, std::uint64_t number, const Declaration& declaration)
{
    std::size_t at = 0;
    if (isLanguageLine(text, declaration, nextWord(text, at, isSeparator)))
        languageWords(text, number, declaration);
    else
        dumpWords(text, number);
}

// A line of a table in a language: values with 0x, \x, $, &H or h are
// hex, bare numbers decimal, and commas stand between values.
void HexReader::languageWords(std::string_view text, std::uint64_t number, const Declaration& declaration)
{
    language_ = true;
    std::size_t at = declaration.rest;
    bool values = false;
    bool bareBefore = false; // the value before was a bare number
    bool comma = true;       // a comma since the value before
    bool cast = false;       // Java's "(byte)" stands before this value
    bool first = true;
    std::string_view stray;
    std::string_view previous; // the value before, for messages
    while (at < text.size()) {
        const std::size_t before = at;
        const std::string_view word = nextWord(text, at, isSeparator);
        if (word.empty())
            break;
        const std::size_t start = at - word.size();
        comma = comma || text.substr(before, start - before).find(',') != std::string_view::npos;
        const bool inParentheses = start > 0 && text[start - 1] == '(' && at < text.size() && text[at] == ')';
        const bool wasFirst = std::exchange(first, false);
        std::optional<std::uint8_t> bare;
        if (!word.starts_with("\\x") && !prefixedDigits(word))
            bare = decimalByte(word, cast, signedBytes_, number);
        const bool value = bare || word.starts_with("\\x") || prefixedDigits(word);
        if ((value || allHex(word)) && values && !comma && (bareBefore || !value || bare))
            throw DumpError(number, std::string(declaration.assigned ? "bare hex after '='" : "values without commas") +
                                        ": " + quoteText(previous) + " and " + quoteText(word) + " in " +
                                        quoteText(text) +
                                        " (decimal in a table or hex in a dump? write hex with 0x)");
        if (value) {
            previous = word;
            values = true;
            comma = false;
            bareBefore = bare.has_value();
            cast = false;
        }
        if (!stray.empty() && value)
            throw DumpError(number, "not a table value: " + quoteText(stray) + " in " + quoteText(text));
        if (bare) {
            bytes_.push_back(*bare);
        } else if (word.starts_with("\\x")) {
            hexEscapes(word, bytes_, number);
        } else if (const auto digits = prefixedDigits(word)) {
            bytes_.push_back(prefixedByte(word, *digits, number));
        } else if (word == "byte" && inParentheses) {
            cast = true;
        } else if (word == "byte" && !values) {
            // Go's []byte{...}
        } else if (wasFirst && isDataKeyword(word)) {
            // "db" or ".byte" before the values
        } else if (!values && stray.empty() && isTableWord(word)) {
            // bytes([...]), new Uint8Array([...])
        } else if (values) {
            throw DumpError(number, "not a table value: " + quoteText(word) + " in " + quoteText(text));
        } else if (stray.empty()) {
            stray = word;
        }
    }
    if (values) {
        if (declaration.assigned && !declaration.index &&
            text.substr(declaration.rest).find_first_of("[{(") == std::string_view::npos && depth_ == 0)
            throw DumpError(number, "a number, not a table: " + quoteText(text));
        return;
    }
    if (!stray.empty() && (declaration.assigned || !isDeclaration(text)))
        throw DumpError(number, (declaration.assigned ? "not data after '=': " : "not a line of hex: ") +
                                    quoteText(declaration.assigned ? stray : text) + " in " + quoteText(text));
}

// A line of dump text: "55 8B EC", "\x55\x8b", "0x55 0x8B", one stream
// of hex pairs, or words that hold no values at all.
void HexReader::dumpWords(std::string_view text, std::uint64_t number)
{
    std::vector<std::string_view>& bare = bare_;
    bare.clear();
    bool prefixed = false;
    std::string_view stray;
    std::string_view keyword;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view word = nextWord(text, at, isSeparator);
        if (word.empty())
            break;
        if (!prefixed && (!stray.empty() || !bare.empty()) && (word.starts_with("\\x") || prefixedDigits(word)))
            throw DumpError(number, "not a table value: " + quoteText(stray.empty() ? bare.front() : stray) +
                                        " in " + quoteText(text));
        if (word.starts_with("\\x")) {
            hexEscapes(word, bytes_, number);
            prefixed = true;
        } else if (const auto digits = prefixedDigits(word)) {
            bytes_.push_back(prefixedByte(word, *digits, number));
            prefixed = true;
        } else if (isDataKeyword(word) && keyword.empty() && bare.empty() && stray.empty() && !prefixed) {
            // "db" or ".byte" before the values; "DB" is a byte too where
            // no prefixed value follows it
            keyword = word;
        } else if (prefixed) {
            throw DumpError(number, "not a table value: " + quoteText(word) + " in " + quoteText(text));
        } else if (allHex(word)) {
            bare.push_back(word);
        } else if (stray.empty()) {
            stray = word;
        }
    }
    if (prefixed)
        return;
    if (allHex(keyword))
        bare.insert(bare.begin(), keyword);
    if (!bare.empty() && stray.empty()) {
        if (bare.size() > 1) {
            // Bytes stand apart: an address or words beside them belong to
            // another reader.
            for (const std::string_view word : bare)
                if (word.size() != 2)
                    throw DumpError(number, "not a line of hex bytes: " + quoteText(word) + " in " +
                                                quoteText(text) + " (words of " +
                                                std::to_string(word.size()) + " digits)");
        }
        const std::string_view word = bare.front();
        if (word.size() % 2 != 0)
            throw DumpError(number, "odd number of hex digits in " + quoteText(word));
        for (const std::string_view pairs : bare)
            for (std::size_t i = 0; i < pairs.size(); i += 2)
                bytes_.push_back(hexPairByte(pairs[i], pairs[i + 1]));
        return;
    }
    if (!isDeclaration(text))
        throw DumpError(number, "not a line of hex: " + quoteText(text));
}

// The words between string literals: before the first, a declaration and
// what makes a table of the literals (bytearray(, parseHex(...)); between
// and after them only "+", commas and closers.
void HexReader::betweenLiterals(std::string_view between, std::string_view text, bool head,
                                const Declaration& declaration, std::uint64_t number) const
{
    std::size_t at = 0;
    while (at < between.size()) {
        const std::string_view word = nextWord(between, at, [](char c) { return isSeparator(c) || c == '+'; });
        if (word.empty())
            break;
        if (head && (hexStrings_ || isTableWord(word)))
            continue;
        if (head && !declaration.assigned)
            throw DumpError(number, "not a line of hex: " + quoteText(text));
        throw DumpError(number, "not a table value: " + quoteText(trim(between)) + " in " + quoteText(text));
    }
}

// The bytes of every string literal on the line: C's "..." with C's
// escapes, Python's b'...' and b"..." with Python's, or hex digits inside
// parseHex( ... ).
void HexReader::stringLiterals(std::string_view text, std::uint64_t number, const Declaration& declaration)
{
    language_ = true;
    if (text.starts_with(").joinToString(\"\")"))
        return;
    std::size_t at = declaration.rest;
    bool head = true;
    for (;;) {
        std::size_t open = text.find('"', at);
        const std::size_t python = pythonQuote(text, at);
        const bool bytesLiteral = python != std::string_view::npos && python <= open;
        if (bytesLiteral)
            open = python;
        std::string_view between = text.substr(at, open == std::string_view::npos ? open : open - at);
        if (bytesLiteral)
            between.remove_suffix(1);
        betweenLiterals(between, text, head, declaration, number);
        if (open == std::string_view::npos)
            return;
        head = false;
        const char quote = text[open];
        at = open + 1;
        const std::size_t first = bytes_.size();
        bool closed = false;
        while (at < text.size()) {
            const char c = text[at++];
            if (c == quote) {
                closed = true;
                break;
            }
            if (bytesLiteral && static_cast<unsigned char>(c) >= 0x80)
                throw DumpError(number, "a character that is not ASCII in a bytes literal");
            if (c != '\\') {
                bytes_.push_back(static_cast<std::uint8_t>(c));
                continue;
            }
            if (at >= text.size())
                break;
            at = literalEscape(text, at, bytesLiteral, bytes_, number);
        }
        if (!closed)
            throw DumpError(number, "string literal without its closing quote");
        if (hexStrings_)
            hexStringDigits(bytes_, first, number);
    }
}

} // namespace hexquill::dump
