// The shell's byte strings: bash's ANSI-C quoting ($'\x41\x42', as msfvenom
// -f bash writes it: "export buf=\" then $'...'\ lines), and printf
// commands whose format holds the bytes as escapes (printf '\101\x42'), all
// to the standard output or all to one file ("> sc.bin" then ">> sc.bin"),
// or lines of octal escapes alone (\101\102) read as printf reads a format.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/literal_lines.h"

namespace hexquill::dump {

namespace {

// These are the flavours of the literals: $'...' for bash, and single-quoted, double-quoted or
// unquoted escapes for printf.
constexpr int kAnsi = 0;
constexpr int kSingle = 1;
constexpr int kDouble = 2;
constexpr int kBare = 3;

// One escape after its backslash at text[at] as bash reads it in $'...' and
// printf in a format; where it ends, or npos for an escape of no byte.
std::size_t shellEscape(std::string_view text, std::size_t at, std::vector<std::uint8_t>& bytes, std::uint64_t number)
{
    // at is the character after the backslash, and the position after the whole escape is
    // returned: for "\x41" that is 3 past at.
    const char e = text[at++];
    switch (e) {
    case '\\': case '\'': case '"': case '?': bytes.push_back(static_cast<std::uint8_t>(e)); return at;
    case 'a': bytes.push_back('\a'); return at;
    case 'b': bytes.push_back('\b'); return at;
    case 'e': case 'E': bytes.push_back(0x1B); return at;
    case 'f': bytes.push_back('\f'); return at;
    case 'n': bytes.push_back('\n'); return at;
    case 'r': bytes.push_back('\r'); return at;
    case 't': bytes.push_back('\t'); return at;
    case 'v': bytes.push_back('\v'); return at;
    case 'x': {
        const DigitRun run = digitRun(text, at, 16, 2);
        // One or two hex digits are read, so "\x4" gives 4 and "\x414" gives 0x41, leaving the '4'
        // for the next step.
        if (run.count == 0)
            throw DumpError(number, "\\x escape without hex digits (bash keeps it as it is)");
        bytes.push_back(static_cast<std::uint8_t>(run.value));
        return at + run.count;
    }
    default:
        break;
    }
    // Otherwise e may begin one to three octal digits. A value wider than a byte keeps its low
    // eight bits, so "\777" (511) gives 0xFF.
    const DigitRun run = digitRun(text, at - 1, 8, 3);
    if (run.count == 0)
        throw DumpError(number, std::string("escape \\") + e + " that bash does not read as a byte");
    bytes.push_back(static_cast<std::uint8_t>(run.value & 0xFF));
    return at - 1 + run.count;
}

BodyEnd ansiBody(std::string_view text, std::size_t at, std::vector<std::uint8_t>& bytes, std::uint64_t number)
{
    while (at < text.size() && text[at] != '\'') {
        if (text[at] != '\\') {
            plainCharacter(text, at++, bytes, number);
            continue;
        }
        // A lone backslash at the line's end stops the body there, and its position is returned.
        if (at + 1 == text.size())
            break;
        // "\cA" gives the control byte 1, the letter's low five bits. '_' and a character that
        // cannot start a name fall through to shellEscape.
        if (text[at + 1] == 'c' && at + 2 < text.size() && isIdentifierStart(text[at + 2]) && text[at + 2] != '_') {
            bytes.push_back(static_cast<std::uint8_t>(text[at + 2] & 0x1F));
            at += 3;
        } else {
            at = shellEscape(text, at + 1, bytes, number);
        }
        // Every branch above pushed a byte, so back() is the one just read. A NUL such as "\x00"
        // or "\0" is refused.
        if (bytes.back() == 0)
            throw DumpError(number, "a NUL byte in $'...': bash ends the string there, and the bytes after it are "
                                    "lost");
    }
    return {at};
}

// printf's format, once the shell has taken its quotes away.
void printfFormat(std::string_view format, bool bare, std::vector<std::uint8_t>& bytes, std::uint64_t number)
{
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        // A bare line holds escapes alone. Any character that does not start an escape is refused,
        // whether a blank or a digit after an escape's three (as in "\1014").
        if (bare && c != '\\')
            throw DumpError(number, quoteText(format.substr(at, 1)) + " after an escape in a line of octal escapes"
                                    " (printf reads up to three digits, echo -e four after \\0: write each byte as"
                                    " \\NNN)");
        // Only "%%" is read, as one '%'. Any other conversion takes its bytes from arguments that
        // are not on the line.
        if (c == '%') {
            if (format.substr(at, 2) != "%%")
                throw DumpError(number, "printf conversion " + quoteText(format.substr(at, 2)) +
                                            ": its bytes come from the arguments");
            bytes.push_back('%');
            at += 2;
        } else if (c != '\\') {
            plainCharacter(format, at++, bytes, number);
        } else if (at + 1 == format.size()) {
            throw DumpError(number, "a backslash at the end of a printf format");
        } else if (bare && digitRun(format, at + 1, 8, 3).count == 0) {
            throw DumpError(number, "not an octal escape: " + quoteText(format.substr(at, 2)));
        } else if (format[at + 1] == 'c' || format[at + 1] == 'u' || format[at + 1] == 'U') {
            throw DumpError(number, "printf escape " + quoteText(format.substr(at, 2)) + " of no byte");
        } else {
            at = shellEscape(format, at + 1, bytes, number);
        }
    }
}

BodyEnd printfBody(std::string_view text, std::size_t at, const LiteralKind& kind, std::vector<std::uint8_t>& bytes,
                   std::uint64_t number)
{
    // The format is rebuilt as printf receives it after the shell's quoting. In double quotes
    // "\$", "\`", "\"" and "\\" lose their backslash, and any other backslash stays for printf.
    std::string format;
    while (at < text.size() && text[at] != kind.quote) {
        const char c = text[at++];
        // An unescaped $ or ` in double quotes would put a value in the format.
        if (kind.flavour == kDouble && (c == '$' || c == '`'))
            throw DumpError(number, std::string("'") + c + "' in a double-quoted string: the shell puts a value there");
        if (kind.flavour == kDouble && c == '\\' && at < text.size() &&
            std::string_view("$`\"\\").find(text[at]) != std::string_view::npos) {
            format += text[at++];
            continue;
        }
        format += c;
    }
    // The format is read when its closing quote was found, or always for a bare line, whose quote
    // is '\0'. An unclosed quote reads no bytes here and returns the line's end.
    if (kind.quote == '\0' || at < text.size())
        printfFormat(format, kind.flavour == kBare, bytes, number);
    return {at};
}

std::optional<LiteralKind> bashOpens(std::string_view text, std::size_t at)
{
    // $'...' opens with two characters, the second being the quote.
    if (text.substr(at).starts_with("$'"))
        return LiteralKind{.opener = 2, .quote = '\'', .flavour = kAnsi};
    return {};
}

BodyEnd bashBody(std::string_view text, std::size_t at, const LiteralKind&, std::vector<std::uint8_t>& bytes,
                 const ReadOptions&, std::uint64_t number)
{
    return ansiBody(text, at, bytes, number);
}

// "buf=", "export buf=", "buf+=": no blank before '='.
std::optional<LiteralHead> bashHead(std::string_view text, std::uint64_t)
{
    std::size_t at = 0;
    // A declaring word followed by a blank is skipped along with the blanks after it, so "export
    // buf=" names buf.
    for (const std::string_view word : {"export", "local", "readonly", "declare"})
        if (identifierAt(text, 0) == word && text.size() > word.size() && isBlank(text[word.size()]))
            at = skipBlanks(text, word.size());
    const std::string_view name = identifierAt(text, at);
    if (name.empty())
        return std::nullopt;
    at += name.size();
    if (text.substr(at).starts_with("+="))
        return LiteralHead{.name = std::string(name), .end = at + 2, .op = HeadOperator::Append};
    if (text.substr(at).starts_with("="))
        return LiteralHead{.name = std::string(name), .end = at + 1};
    return std::nullopt;
}

std::optional<LiteralKind> printfOpens(std::string_view text, std::size_t at)
{
    if (text[at] == '\'')
        return LiteralKind{.opener = 1, .quote = '\'', .flavour = kSingle};
    if (text[at] == '"')
        return LiteralKind{.opener = 1, .quote = '"', .flavour = kDouble};
    // A backslash opens a bare line only as the line's first non-blank character, as in "\101\102"
    // alone on a line.
    if (text[at] == '\\' && skipBlanks(text, 0) == at)
        return LiteralKind{.opener = 0, .quote = '\0', .flavour = kBare};
    return {};
}

BodyEnd printfLiteralBody(std::string_view text, std::size_t at, const LiteralKind& kind,
                          std::vector<std::uint8_t>& bytes, const ReadOptions&, std::uint64_t number)
{
    if (kind.flavour != kBare)
        return printfBody(text, at, kind, bytes, number);
    std::string_view line = text;
    // Blanks at the end are cut so that the bare check does not refuse them, and the whole line is
    // taken as read.
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    printfBody(line, at, kind, bytes, number);
    return {text.size()};
}

std::optional<LiteralHead> printfHead(std::string_view text, std::uint64_t number)
{
    // The command is "printf" with a blank after it. text.size() == 6 is checked first so that
    // text[6] is in range.
    if (identifierAt(text, 0) != "printf" || text.size() == 6 || !isBlank(text[6]))
        return std::nullopt;
    std::size_t at = skipBlanks(text, 6);
    // "--" ends printf's options and is passed over. A format starting with '-', quoted or not, is
    // refused.
    if (text.substr(at).starts_with("--") && (at + 2 == text.size() || isBlank(text[at + 2])))
        at += 2;
    else if (text.substr(at).starts_with("'-") || text.substr(at).starts_with("\"-") || text.substr(at).starts_with("-"))
        throw DumpError(number, "a printf format that starts with '-': printf takes it for an option (printf -- "
                                "takes it as the format)");
    // A printf head has no name: its operator marks a command whose format follows at end.
    return LiteralHead{.end = at, .op = HeadOperator::Command};
}

constexpr LiteralSyntax kBash = {
    .caption = "bash $'...' strings",
    .opens = bashOpens,
    .body = bashBody,
    .head = bashHead,
    .adjacency = Adjacency::Touching,
    .comment = "#",
    .lineJoin = true,
    .note = "(bash's are $'...')",
};

constexpr LiteralSyntax kPrintf = {
    .caption = "printf escapes",
    .opens = printfOpens,
    .body = printfLiteralBody,
    .head = printfHead,
    .adjacency = Adjacency::Touching,
    .comment = "#",
    .lineJoin = true,
    .quotesAlone = false,
    .redirects = true,
    .note = "(a printf command's format holds the bytes)",
};

} // namespace

// Both shell readers are one LiteralReader each and differ only in their syntax tables.
std::unique_ptr<FormatReader> makeBashReader(ByteTrack& track) { return std::make_unique<LiteralReader>(track, kBash); }

std::unique_ptr<FormatReader> makePrintfReader(ByteTrack& track)
{
    return std::make_unique<LiteralReader>(track, kPrintf);
}

} // namespace hexquill::dump
