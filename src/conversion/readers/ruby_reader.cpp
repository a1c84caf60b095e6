// Ruby strings as msfvenom -f ruby writes them: "buf = " then lines of
// "\x41\x42" joined by '+', "buf << ..." and "buf += ..." lines; double-
// quoted with Ruby's escapes. "#{", "#@" and "#$" in such a string would put
// a value there: refused. Single-quoted strings are not read: 'AB' is text in
// too many languages to tell them by.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/literal_lines.h"

namespace hexquill::dump {

namespace {

std::optional<LiteralKind> opens(std::string_view text, std::size_t at)
{
    // Only a double quote opens a string. Single-quoted strings are not read, and no prefix stands
    // before the quote.
    if (text[at] == '"')
        return LiteralKind{.opener = 1};
    return {};
}

BodyEnd body(std::string_view text, std::size_t at, const LiteralKind& kind, std::vector<std::uint8_t>& bytes,
             const ReadOptions&, std::uint64_t number)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"')
            return {at};
        // Interpolation is refused rather than read as bytes: "#{x}" puts a value there. A '#'
        // followed by anything else is an ordinary byte.
        if (c == '#' && at + 1 < text.size() && (text[at + 1] == '{' || text[at + 1] == '@' || text[at + 1] == '$'))
            throw DumpError(number, quoteText(text.substr(at, 2)) +
                                        " in a double-quoted Ruby string puts a value there (write \\#)");
        if (c != '\\') {
            plainCharacter(text, at++, bytes, number);
            continue;
        }
        // A backslash at the line's end joins the next line.
        if (at + 1 == text.size())
            return {text.size(), true};
        const char e = text[at + 1];
        at += 2;
        switch (e) {
        case 'a': bytes.push_back('\a'); continue;
        case 'b': bytes.push_back('\b'); continue;
        // \e is the escape byte 0x1B and \s is a space, escapes that Ruby has and Python's reader
        // does not.
        case 'e': bytes.push_back(0x1B); continue;
        case 'f': bytes.push_back('\f'); continue;
        case 'n': bytes.push_back('\n'); continue;
        case 'r': bytes.push_back('\r'); continue;
        case 's': bytes.push_back(' '); continue;
        case 't': bytes.push_back('\t'); continue;
        case 'v': bytes.push_back('\v'); continue;
        case 'x': {
            // Ruby reads one or two hex digits, so "\x4" gives 4. A third hex digit right after
            // the run is passed to refuseThirdHexDigit.
            const DigitRun run = digitRun(text, at, 16, 2);
            if (run.count == 0)
                throw DumpError(number, "\\x escape without hex digits (Ruby refuses it)");
            at += run.count;
            refuseThirdHexDigit(text, at, kind, number);
            bytes.push_back(static_cast<std::uint8_t>(run.value));
            continue;
        }
        default:
            break;
        }
        // Up to three octal digits are read, starting at e. "\101" gives 65, and at skips the two
        // digits after e.
        const DigitRun run = digitRun(text, at - 1, 8, 3);
        if (run.count > 0) {
            if (run.value > 0xFF)
                throw DumpError(number, "octal escape wider than a byte");
            bytes.push_back(static_cast<std::uint8_t>(run.value));
            at += run.count - 1;
        } else if (static_cast<unsigned char>(e) < 0x80 && !isIdentifierChar(e) && e != ' ') {
            bytes.push_back(static_cast<std::uint8_t>(e));
        } else {
            throw DumpError(number, std::string("escape \\") + e + " in a Ruby string: not one of a byte");
        }
    }
    return {text.size()};
}

// "buf =", "buf +=", "buf <<", with @ or $ before the name too.
std::optional<LiteralHead> head(std::string_view text, std::uint64_t)
{
    // An @ or $ sigil before the name is kept in the head's name: "@buf << " names "@buf".
    const std::size_t sigil = !text.empty() && (text[0] == '@' || text[0] == '$') ? 1 : 0;
    const std::string_view name = identifierAt(text, sigil);
    if (name.empty())
        return std::nullopt;
    std::size_t at = skipBlanks(text, sigil + name.size());
    const std::string_view rest = text.substr(at);
    // Both "+=" and "<<" add to the name's bytes, so Append is the default, and only "=" (not
    // "==") changes it to Assign.
    HeadOperator op = HeadOperator::Append;
    if (rest.starts_with("+=") || rest.starts_with("<<"))
        at += 2;
    else if (rest.starts_with("=") && !rest.starts_with("=="))
        op = HeadOperator::Assign, ++at;
    else
        return std::nullopt;
    // end lies just past the operator: for "buf = " it is 5, and the blank after it is left
    // unread.
    return LiteralHead{.name = std::string(text.substr(0, sigil + name.size())), .end = at, .op = op};
}

constexpr LiteralSyntax kRuby = {
    .caption = "Ruby strings",
    .opens = opens,
    .body = body,
    .head = head,
    .joiner = "+",
    .adjacency = Adjacency::Blanks,
    .comment = "#",
    .lineJoin = true,
};

} // namespace

std::unique_ptr<FormatReader> makeRubyReader(ByteTrack& track) { return std::make_unique<LiteralReader>(track, kRuby); }

} // namespace hexquill::dump
