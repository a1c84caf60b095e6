// Perl strings as msfvenom -f perl writes them: "my $buf = " then lines of
// "\x41\x42" joined by '.', ending with ';', and "$buf .= ..." lines;
// double-quoted with Perl's escapes. A '$' or '@' in such a string would put
// a variable's value there: refused. Single-quoted strings are not read: 'AB'
// is text in too many languages to tell them by.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/literal_lines.h"

namespace hexquill::dump {

namespace {

// A literal opens only at a double quote, the one-character opener.
std::optional<LiteralKind> opens(std::string_view text, std::size_t at)
{
    if (text[at] == '"')
        return LiteralKind{.opener = 1};
    return {};
}

// Reads plain characters and escapes into bytes. It returns the closing quote's index, or the
// line's length where the line ends with no quote.
BodyEnd body(std::string_view text, std::size_t at, const LiteralKind& kind, std::vector<std::uint8_t>& bytes,
             const ReadOptions&, std::uint64_t number)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"')
            return {at};
        // Perl interpolates '$' and '@' in double quotes, so the bytes would hang on a variable's
        // value that the text does not hold.
        if (c == '$' || c == '@')
            throw DumpError(number, std::string("'") + c +
                                        "' in a double-quoted Perl string puts a variable's value there "
                                        "(write \\" + c + ")");
        if (c != '\\') {
            plainCharacter(text, at++, bytes, number);
            continue;
        }
        // A backslash as the line's last character reads no byte, and the line's length is
        // returned.
        if (at + 1 == text.size())
            break;
        const char e = text[at + 1];
        // at now stands past the escape letter. The octal and plain fallbacks below step back one
        // to reach e.
        at += 2;
        switch (e) {
        case 'a': bytes.push_back('\a'); continue;
        case 'b': bytes.push_back('\b'); continue;
        case 'e': bytes.push_back(0x1B); continue;
        case 'f': bytes.push_back('\f'); continue;
        case 'n': bytes.push_back('\n'); continue;
        case 'r': bytes.push_back('\r'); continue;
        case 't': bytes.push_back('\t'); continue;
        case 'x': {
            // \x{...} takes up to 8 hex digits, which must reach the brace exactly: \x{41} gives
            // 0x41. In \x{4g} the run stops after the 4, one short of the brace, and is refused.
            if (at < text.size() && text[at] == '{') {
                const std::size_t close = text.find('}', at);
                const DigitRun run = digitRun(text, at + 1, 16, 8);
                if (close == std::string_view::npos || run.count == 0 || close != at + 1 + run.count)
                    throw DumpError(number, "not a \\x{...} escape of hex digits");
                if (run.value > 0xFF)
                    throw DumpError(number, "\\x{...} escape wider than a byte: Perl makes a wide character of it");
                bytes.push_back(static_cast<std::uint8_t>(run.value));
                at = close + 1;
                continue;
            }
            // A bare \x reads at most two hex digits, as Perl does: in "\x414" it reads 0x41, and
            // refuseThirdHexDigit judges the '4' that follows.
            const DigitRun run = digitRun(text, at, 16, 2);
            if (run.count == 0)
                throw DumpError(number, "\\x escape without hex digits (Perl reads a NUL there)");
            at += run.count;
            refuseThirdHexDigit(text, at, kind, number);
            bytes.push_back(static_cast<std::uint8_t>(run.value));
            continue;
        }
        case 'c':
            // \c takes an ASCII character from '?' up, raises a lowercase letter to upper case and
            // flips bit 6: \cA and \ca give 1, and \c? gives 63 ^ 64 = 127.
            if (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80 && text[at] >= '?') {
                const char letter = text[at] >= 'a' && text[at] <= 'z' ? static_cast<char>(text[at] - 32) : text[at];
                bytes.push_back(static_cast<std::uint8_t>(letter ^ 64));
                ++at;
                continue;
            }
            break;
        default:
            break;
        }
        // An octal escape starts at e itself, at - 1, with up to three digits: \101 gives 65, and
        // at moves on two more to pass the last digit. \400 is 256 and is refused.
        const DigitRun run = digitRun(text, at - 1, 8, 3);
        if (run.count > 0) {
            if (run.value > 0xFF)
                throw DumpError(number, "octal escape wider than a byte: Perl makes a wide character of it");
            bytes.push_back(static_cast<std::uint8_t>(run.value));
            at += run.count - 1;
        } else if (static_cast<unsigned char>(e) < 0x80 && !isIdentifierChar(e) && e != ' ') {
            bytes.push_back(static_cast<std::uint8_t>(e));
        } else {
            throw DumpError(number, std::string("escape \\") + e + " in a Perl string: not one of a byte");
        }
    }
    return {text.size()};
}

// "my $buf =", "our $buf =", "$buf =", "$buf .=".
std::optional<LiteralHead> head(std::string_view text, std::uint64_t)
{
    // Takes an optional my or our, then $name, then = or .=; "==" is a comparison, not an
    // assignment.
    std::size_t at = 0;
    for (const std::string_view word : {"my", "our"})
        if (identifierAt(text, 0) == word)
            at = skipBlanks(text, word.size());
    if (at >= text.size() || text[at] != '$')
        return std::nullopt;
    const std::string_view name = identifierAt(text, at + 1);
    if (name.empty())
        return std::nullopt;
    at = skipBlanks(text, at + 1 + name.size());
    HeadOperator op = HeadOperator::Assign;
    if (text.substr(at).starts_with(".=")) {
        op = HeadOperator::Append;
        // For ".=" at moves by one, so that end = at + 1 lands past both characters.
        ++at;
    } else if (!text.substr(at).starts_with("=") || text.substr(at).starts_with("==")) {
        return std::nullopt;
    }
    return LiteralHead{.name = std::string(name), .end = at + 1, .op = op};
}

// '.' is Perl's string join, and '#' starts its comments.
constexpr LiteralSyntax kPerl = {
    .caption = "Perl strings",
    .opens = opens,
    .body = body,
    .head = head,
    .joiner = ".",
    .comment = "#",
    .untilSemicolon = true,
};

} // namespace

std::unique_ptr<FormatReader> makePerlReader(ByteTrack& track) { return std::make_unique<LiteralReader>(track, kPerl); }

} // namespace hexquill::dump
