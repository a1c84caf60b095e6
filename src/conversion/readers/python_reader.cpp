// Python's bytes literals as python3 prints and msfvenom -f python writes
// them: b'...', b"...", raw rb'...', triple-quoted b'''...''' over lines,
// adjacent literals inside parentheses, "buf = b\"\"" then "buf += b\"...\""
// lines, and the reprs of bytes and bytearray.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/literal_lines.h"

namespace hexquill::dump {

namespace {

// Flavour of a literal whose prefix holds r or R: its backslashes are kept as bytes, not read as
// escapes.
constexpr int kRaw = 1;

std::optional<LiteralKind> opens(std::string_view text, std::size_t at)
{
    // A prefix letter right after a name's character is the end of a longer name (as in "sub'"),
    // not a literal's prefix.
    if (at > 0 && isIdentifierChar(text[at - 1]))
        return {};
    const std::string_view word = identifierAt(text, at);
    // The prefix is one or two letters, and a character must follow it to be the quote: "b" at the
    // line's end opens nothing.
    if (word.empty() || word.size() > 2 || at + word.size() >= text.size())
        return {};
    bool bytes = false, raw = false;
    for (const char c : word) {
        // Each letter sets its own flag. A letter that is neither b nor r, or one seen before (as
        // in "bb"), rejects the prefix. So "rb", "Br" and "b" pass, and "r" alone fails below for
        // lack of b.
        bool& seen = c == 'b' || c == 'B' ? bytes : raw;
        if ((c != 'b' && c != 'B' && c != 'r' && c != 'R') || seen)
            return {};
        seen = true;
    }
    const char quote = text[at + word.size()];
    if (!bytes || (quote != '\'' && quote != '"'))
        return {};
    // Three quotes open a triple-quoted literal: for "b'''" the opener is 4 characters, for "rb'"
    // it is 3.
    const bool tripled = text.substr(at + word.size(), 3) == std::string(3, quote);
    return LiteralKind{.opener = word.size() + (tripled ? 3 : 1), .quote = quote, .tripled = tripled, .flavour = raw ? kRaw : 0};
}

BodyEnd body(std::string_view text, std::size_t at, const LiteralKind& kind, std::vector<std::uint8_t>& bytes,
             const ReadOptions&, std::uint64_t number)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c == kind.quote)
            return {at};
        if (c != '\\') {
            plainCharacter(text, at++, bytes, number);
            continue;
        }
        if (at + 1 == text.size()) {
            // A backslash at the line's end: a raw literal keeps it and the
            // line end, any other joins the next line.
            if (kind.flavour != kRaw)
                return {text.size(), true};
            bytes.push_back('\\');
            return {text.size()};
        }
        const char e = text[at + 1];
        at += 2;
        // In a raw literal a backslash and the character after it both stay, so rb'\x41' gives the
        // four bytes \, x, 4 and 1.
        if (kind.flavour == kRaw) {
            bytes.push_back('\\');
            plainCharacter(text, at - 1, bytes, number);
            continue;
        }
        switch (e) {
        case '\\': case '\'': case '"': bytes.push_back(static_cast<std::uint8_t>(e)); continue;
        case 'a': bytes.push_back('\a'); continue;
        case 'b': bytes.push_back('\b'); continue;
        case 'f': bytes.push_back('\f'); continue;
        case 'n': bytes.push_back('\n'); continue;
        case 'r': bytes.push_back('\r'); continue;
        case 't': bytes.push_back('\t'); continue;
        case 'v': bytes.push_back('\v'); continue;
        case 'x': {
            const DigitRun run = digitRun(text, at, 16, 2);
            // Python takes exactly two hex digits after \x, so "\x4" or "\x4g" is refused rather
            // than read as one digit.
            if (run.count != 2)
                throw DumpError(number, "\\x escape without two hex digits (Python stops there)");
            bytes.push_back(static_cast<std::uint8_t>(run.value));
            at += 2;
            continue;
        }
        default:
            break;
        }
        // An octal escape of one to three digits starts at e itself, at at - 1. For "\101" the run
        // is 3 digits of value 65 ('A'), and at moves 2 further to pass the other two.
        const DigitRun run = digitRun(text, at - 1, 8, 3);
        if (run.count == 0)
            throw DumpError(number, std::string("unknown escape \\") + e +
                                        " in a bytes literal (Python keeps the backslash, with a warning)");
        // Three octal digits reach 511, so "\400" and above do not fit a byte.
        if (run.value > 0xFF)
            throw DumpError(number, "octal escape " + quoteText(text.substr(at - 2, run.count + 1)) +
                                        " wider than a byte (Python refuses it)");
        bytes.push_back(static_cast<std::uint8_t>(run.value));
        at += run.count - 1;
    }
    return {text.size()};
}

std::optional<LiteralHead> head(std::string_view text, std::uint64_t)
{
    const std::string_view name = identifierAt(text, 0);
    if (name.empty())
        return std::nullopt;
    std::size_t at = skipBlanks(text, name.size());
    HeadOperator op = HeadOperator::Assign;
    // For "+=" at moves one step here and one more by end, so end lies just past the operator for
    // "=" and "+=" alike. "==" is a comparison, not a head.
    if (text.substr(at).starts_with("+=")) {
        op = HeadOperator::Append;
        ++at;
    } else if (!text.substr(at).starts_with("=") || text.substr(at).starts_with("==")) {
        return std::nullopt;
    }
    return LiteralHead{.name = std::string(name), .end = at + 1, .op = op};
}

constexpr LiteralSyntax kPython = {
    .caption = "Python bytes",
    .opens = opens,
    .body = body,
    .head = head,
    .joiner = "+",
    .adjacency = Adjacency::Blanks,
    .comment = "#",
    .lineJoin = true,
    .wrappers = "bytearray bytes",
    .note = "(Python's bytes literals are b'...')",
};

} // namespace

std::unique_ptr<FormatReader> makePythonReader(ByteTrack& track)
{
    return std::make_unique<LiteralReader>(track, kPython);
}

} // namespace hexquill::dump
