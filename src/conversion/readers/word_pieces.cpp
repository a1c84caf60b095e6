/*
 * Splits one line of an array's source into names, numbers, quoted strings and marks, after
 * cutting off its comment. commentStart decides first whether ';' ends the code by checking the
 * first two words for a data directive, then scans with quotes tracked so that comment signs
 * inside a string are kept. wordPieces clears the caller's vector and fills it with views into the
 * given text, so the pieces live only as long as that text. An unclosed string or block comment
 * throws a DumpError on the given line.
 */
#include "conversion/readers/word_pieces.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "conversion/readers/dump_reading.h"
#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

namespace {

// '.' may start a name, so ".byte" and "struct.pack" are each one piece; '!' may appear inside a
// name but never starts one.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '!'; }

// Where the line's comment starts, or its end.
std::size_t commentStart(std::string_view text)
{
    // An assembler's line ends at ';': "data dd 1, 2 ; two".
    std::size_t at = 0;
    bool directive = false;
    // Only the first two words are checked, so "dd 1", "data dd 1" and "data: dd 1" all make ';' a
    // comment. A word ends at a blank or ':', and the ':' is stepped over.
    for (int word = 0; word < 2 && at < text.size(); ++word) {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !isBlank(text[at]) && text[at] != ':')
            ++at;
        directive = directive || isDataDirective(text.substr(start, at - start));
        if (at < text.size() && text[at] == ':')
            ++at;
    }
    char quote = 0;
    // The second pass starts again at the beginning of the line. Inside quotes a backslash skips
    // the next character, so in 'db "x;y"' the ';' and any '//' stay in the string.
    for (at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quote != 0) {
            if (c == '\\')
                ++at;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if ((c == ';' && directive) || text.substr(at).starts_with("//") ||
                   (c == '#' && (at + 1 == text.size() || isBlank(text[at + 1])))) {
            // '#' counts only before a blank or at the end of the line, so "#define" stays code.
            // ';' counts only after a directive, so C's statement ends stay marks.
            return at;
        }
    }
    return text.size();
}

} // namespace

bool isDataDirective(std::string_view word)
{
    static constexpr std::array<std::string_view, 22> kDirectives = {
        "db",     "dw",      "dd",     "dq",     ".byte", ".short", ".hword", ".2byte", ".word", ".long", ".int",
        ".4byte", ".quad",   ".8byte", "byte",   "word",  "dword",  "qword",  "sbyte",  "sword", "sdword", "sqword"};
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    // One case throughout: "dd", "DD", "DWORD"; Pascal's "DWord" is a type.
    return std::find(kDirectives.begin(), kDirectives.end(), lower) != kDirectives.end() &&
           (word == lower ||
            std::none_of(word.begin(), word.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); }));
}

void wordPieces(std::string_view text, std::uint64_t line, std::vector<WordPiece>& pieces)
{
    // Clearing first lets one vector be reused across lines.
    pieces.clear();
    text = text.substr(0, commentStart(text));
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        const std::size_t start = at;
        // '\r' is skipped like a blank, so CRLF lines give the same pieces.
        if (isBlank(c) || c == '\r') {
            ++at;
            continue;
        }
        if (text.substr(at).starts_with("/*")) {
            const std::size_t end = text.find("*/", at + 2);
            if (end == std::string_view::npos)
                throw DumpError(line, "a comment without its closing */");
            at = end + 2;
            continue;
        }
        // A number starts with a digit, with '$' and a hex digit, or with '-' before either. It
        // then takes letters, digits and '_', so "0x1Fu", "1234h" and "1_000" stay whole. A '$' is
        // taken only right after a leading '-', as in "-$10".
        const bool number = (c >= '0' && c <= '9') || (c == '$' && at + 1 < text.size() && hexValue(text[at + 1]) >= 0) ||
                            (c == '-' && at + 1 < text.size() &&
                             ((text[at + 1] >= '0' && text[at + 1] <= '9') || text[at + 1] == '$'));
        if (number) {
            ++at;
            while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_' ||
                                        (text[at] == '$' && at == start + 1)))
                ++at;
            pieces.push_back({WordPiece::Number, text.substr(start, at - start)});
        } else if (isNameStart(c) && !text.substr(at).starts_with("..")) {
            // A name never starts with "..", so "1..4" becomes number, mark, number. "::" is taken
            // whole ("std::array"), but a single ':' ends the name.
            while (at < text.size() && (isNameChar(text[at]) || text.substr(at).starts_with("::")))
                at += text.substr(at).starts_with("::") ? 2 : 1;
            pieces.push_back({WordPiece::Name, text.substr(start, at - start)});
        } else if (c == '"' || c == '\'') {
            ++at;
            while (at < text.size() && text[at] != c)
                at += text[at] == '\\' ? 2 : 1;
            if (at >= text.size())
                throw DumpError(line, "a string without its closing quote: " + quoteText(text.substr(start)));
            ++at;
            pieces.push_back({WordPiece::String, text.substr(start, at - start)});
        } else {
            const std::string_view rest = text.substr(at);
            // ":=" and ".." are two-character marks; any other character is a mark of its own,
            // such as '{', ',' or '='.
            at += rest.starts_with(":=") || rest.starts_with("..") ? 2 : 1;
            pieces.push_back({WordPiece::Mark, text.substr(start, at - start)});
        }
    }
}

} // namespace hexquill::dump
