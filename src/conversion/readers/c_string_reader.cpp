// C and C++ string literals as msfvenom -f c and our --to cstring write them:
// "\x48\x31" "\xc0" side by side over lines, in "unsigned char buf[] = ...;"
// or alone. A literal's bytes are read as a C compiler reads them (a \x
// escape takes every hex digit after it); the NUL that ends the array is
// not one of them.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/literal_lines.h"

namespace hexquill::dump {

namespace {

// Returns the opener's length when a literal starts at this position: 1 for a plain '"', and 3 for
// u8". The u8 prefix counts only when no identifier character comes before it, so the "u8" at the
// end of a name like "menu8" is not taken as a prefix.
std::optional<LiteralKind> opens(std::string_view text, std::size_t at)
{
    if (text[at] == '"')
        return LiteralKind{.opener = 1};
    // u8"..." holds the same bytes; L, u and U literals are of wider characters.
    if (text.substr(at).starts_with("u8\"") && (at == 0 || !isIdentifierChar(text[at - 1])))
        return LiteralKind{.opener = 3};
    return {};
}

// Reads from just after the opener and appends each decoded byte to bytes. It returns the position
// of the closing '"', or the line's end when the literal goes on past it.
BodyEnd body(std::string_view text, std::size_t at, const LiteralKind&, std::vector<std::uint8_t>& bytes,
             const ReadOptions&, std::uint64_t number)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"')
            return {at};
        if (c != '\\') {
            plainCharacter(text, at++, bytes, number);
            continue;
        }
        // A backslash that is the line's last character is not read as an escape. It is returned
        // at the line's end with the second field set.
        if (at + 1 == text.size())
            return {text.size(), true};
        const char e = text[at + 1];
        at += 2;
        switch (e) {
        case '\\': case '\'': case '"': case '?': bytes.push_back(static_cast<std::uint8_t>(e)); continue;
        case 'a': bytes.push_back('\a'); continue;
        case 'b': bytes.push_back('\b'); continue;
        case 'f': bytes.push_back('\f'); continue;
        case 'n': bytes.push_back('\n'); continue;
        case 'r': bytes.push_back('\r'); continue;
        case 't': bytes.push_back('\t'); continue;
        case 'v': bytes.push_back('\v'); continue;
        case 'x': {
            std::size_t end = at;
            unsigned value = 0;
            while (end < text.size() && hexValue(text[end]) >= 0) {
                // Once the value passes 0xFF it stops growing, so a long run of digits cannot
                // overflow unsigned. The run is still consumed and then rejected: for "\x41B",
                // 0x41 becomes 0x41B and the error below is raised.
                value = value > 0xFF ? value : value * 16 + static_cast<unsigned>(hexValue(text[end]));
                ++end;
            }
            if (end == at)
                throw DumpError(number, "\\x escape without hex digits");
            if (value > 0xFF)
                throw DumpError(number, "hex escape " + quoteText(text.substr(at - 2, end - at + 2)) +
                                            " out of range: C reads every hex digit after \\x into one "
                                            "character (end the literal before a digit: \"\\x41\" \"B\")");
            bytes.push_back(static_cast<std::uint8_t>(value));
            at = end;
            continue;
        }
        default:
            break;
        }
        // The remaining escapes are octal. The run is read from the escape's first character in
        // base 8, with at most three digits, so "\101" gives 65 with a count of 3. A non-octal
        // escape character gives a count of 0.
        const DigitRun run = digitRun(text, at - 1, 8, 3);
        if (run.count == 0)
            throw DumpError(number, std::string("unknown escape \\") + e + " in a C string literal");
        if (run.value > 0xFF)
            throw DumpError(number, "octal escape " + quoteText(text.substr(at - 2, run.count + 1)) +
                                        " out of range");
        bytes.push_back(static_cast<std::uint8_t>(run.value));
        // at is already one past the run's first digit, so it moves count - 1 further. For "\101"
        // that is 2, and for "\0" it is 0.
        at += run.count - 1;
    }
    return {text.size()};
}

// "unsigned char buf[] =", "static const char sc[5] =", "char *p =", "buf =".
std::optional<LiteralHead> head(std::string_view text, std::uint64_t)
{
    // A line with no '=', or whose first '=' begins "==", is a comparison rather than a
    // declaration, so it has no head.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || text.substr(equals).starts_with("=="))
        return std::nullopt;
    LiteralHead head{.end = equals + 1};
    std::size_t at = 0;
    bool bracket = false;
    // Walks the words before the '='. The last identifier becomes the name, so "unsigned char buf"
    // gives "buf". '*' is skipped. After a bracket, nothing but blanks may follow before the '='.
    while ((at = skipBlanks(text, at)) < equals) {
        if (const std::string_view word = identifierAt(text, at); !word.empty() && !bracket) {
            head.name = std::string(word);
            at += word.size();
        } else if (text[at] == '*' && !bracket) {
            ++at;
        } else if (text[at] == '[' && !bracket && !head.name.empty()) {
            const std::size_t close = text.find(']', at);
            if (close == std::string_view::npos || close > equals)
                return std::nullopt;
            const std::string_view size = trim(text.substr(at + 1, close - at - 1));
            if (!size.empty()) {
                const bool hex = size.starts_with("0x") || size.starts_with("0X");
                // A size in brackets may be decimal or 0x-prefixed hex, so "[0x10]" gives 16.
                // Empty brackets leave declaredSize unset, and a size that does not read as a
                // number rejects the head.
                head.declaredSize = numberInBase(size.substr(hex ? 2 : 0), hex ? 16 : 10);
                if (!head.declaredSize)
                    return std::nullopt;
            }
            bracket = true;
            at = close + 1;
        } else {
            return std::nullopt;
        }
    }
    if (head.name.empty())
        return std::nullopt;
    return head;
}

// Literals may stand side by side with only blanks between them. "//" starts a comment, and a
// statement runs until its ';'.
constexpr LiteralSyntax kCString = {
    .caption = "C string literals",
    .opens = opens,
    .body = body,
    .head = head,
    .adjacency = Adjacency::Blanks,
    .comment = "//",
    .untilSemicolon = true,
};

} // namespace

std::unique_ptr<FormatReader> makeCStringReader(ByteTrack& track)
{
    return std::make_unique<LiteralReader>(track, kCString);
}

} // namespace hexquill::dump
