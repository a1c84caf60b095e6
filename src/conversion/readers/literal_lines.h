#pragma once

// Bytes written as string literals of a language, the way exploit kits and
// shellcode generators print them: statements that build one byte string
// ("buf = b\"\"", "buf += b\"\\x41\"", "my $buf = \"\\x41\" .", adjacent C
// literals over lines) or lines of the literals alone. Each language gives
// its literals, escapes, joining operators and statement heads; the reading
// of statements, line ends and a second table is shared here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

// A literal as it opens.
struct LiteralKind {
    std::size_t opener = 0; // characters before the body
    char quote = '"';       // what closes it; '\0': the line's end (a line of escapes alone)
    bool tripled = false;   // closed by three quotes, may hold line ends
    int flavour = 0;        // the language's own kind: raw, single-quoted, ...
    bool alone = false;     // no statement of the language stands around it (set by the reader)
};

// Where a body's reading stopped: at its closing quote, or at the line's end
// (end == text.size()), then joined to the next line without a line end
// where joinsLine.
struct BodyEnd {
    std::size_t end;
    bool joinsLine = false;
};

enum class HeadOperator { Assign, Append, Command };

// The start of a statement: "buf =", "my $buf .=", "unsigned char sc[] =",
// "printf".
struct LiteralHead {
    std::string name = {};
    std::size_t end = 0; // where what is assigned starts
    HeadOperator op = HeadOperator::Assign;
    std::optional<std::uint64_t> declaredSize = {}; // C's sc[5]: the array's length
};

enum class Adjacency {
    None,     // literals side by side are an error: a joiner stands between them
    Blanks,   // side by side, with or without blanks, they join (C, Python, Ruby)
    Touching, // they join only touching: blanks part a shell's words
};

struct LiteralSyntax {
    std::string_view caption = {};
    std::optional<LiteralKind> (*opens)(std::string_view text, std::size_t at) = nullptr;
    // Reads the body from text[at] up to its closing quote or the line's end,
    // adding its bytes. Throws DumpError.
    BodyEnd (*body)(std::string_view text, std::size_t at, const LiteralKind& kind, std::vector<std::uint8_t>& bytes,
                    const ReadOptions& options, std::uint64_t number) = nullptr;
    std::optional<LiteralHead> (*head)(std::string_view text, std::uint64_t number) = nullptr;
    std::string_view joiner = {}; // the operator between literals: ".", "+"; empty where there is none
    Adjacency adjacency = Adjacency::None;
    std::string_view comment = {}; // what starts a comment to the line's end
    bool lineJoin = false;        // a backslash at the line's end joins the next line
    bool untilSemicolon = false;  // a statement goes on until ';' (C)
    bool quotesAlone = true;      // quoted literals may stand with no statement around them
    bool redirects = false;       // "> FILE" and ">> FILE" may follow a command's literals
    std::string_view wrappers = {}; // calls around the literals, apart by blanks: "bytearray bytes"
    std::string_view note = {};   // what a refusal adds
};

// Helpers of the languages' escapes.
// Up to most digits of the base from text[at]: their value and count.
struct DigitRun {
    unsigned value = 0;
    std::size_t count = 0;
};
DigitRun digitRun(std::string_view text, std::size_t at, unsigned base, std::size_t most);
bool isIdentifierStart(char c);
bool isIdentifierChar(char c);
// The identifier at text[at], or empty.
std::string_view identifierAt(std::string_view text, std::size_t at);
// A character of a literal's body that is not an escape: ASCII only, since
// the bytes of any other depend on the source file's encoding.
void plainCharacter(std::string_view text, std::size_t at, std::vector<std::uint8_t>& bytes, std::uint64_t number);
// A \x escape of at most two digits, in a literal alone: C would take a third
// digit into it, and nothing tells the language.
void refuseThirdHexDigit(std::string_view text, std::size_t digitsEnd, const LiteralKind& kind, std::uint64_t number);
// Skips blanks from at.
std::size_t skipBlanks(std::string_view text, std::size_t at);

class LiteralReader : public FormatReader {
public:
    LiteralReader(ByteTrack& track, const LiteralSyntax& syntax) : FormatReader(track), syntax_(syntax) {}
    std::string caption() const override { return std::string(syntax_.caption); }
    void line(std::string_view text, std::uint64_t number) override;
    void finish(std::uint64_t lastLine) override;

private:
    void statement(const LiteralHead& head, std::uint64_t number);
    void beginAlone(std::uint64_t number);
    void secondTable(std::uint64_t number, std::string_view name = {});
    bool sideLine(const LiteralHead& head, std::string_view rest, std::uint64_t number);
    std::size_t literal(std::string_view text, std::size_t at, const LiteralKind& kind, std::uint64_t number);
    void endStatement(std::uint64_t number);
    std::size_t redirect(std::string_view text, std::size_t at, std::uint64_t number);

    const LiteralSyntax& syntax_;
    std::vector<std::uint8_t> bytes_;
    std::optional<LiteralKind> open_; // a literal that goes on over lines
    std::string name_;                // the byte string being built
    bool named_ = false;
    bool headless_ = false;           // literals were read with no statement around them
    bool statementOpen_ = false;      // the statement goes on on the next line
    bool afterLiteral_ = false;       // the last thing read was a literal
    bool afterJoiner_ = false;        // the last thing read was a joiner
    bool literalSeen_ = false;        // the statement holds a literal
    bool inStatement_ = false;        // a statement or a run of literals alone is being read
    bool tableStarted_ = false;       // a statement or a literal was read
    int depth_ = 0;                   // parentheses open
    std::uint64_t statementBytes_ = 0;
    std::uint64_t tableBytes_ = 0;
    std::uint64_t statementLine_ = 0;
    std::optional<std::uint64_t> declaredSize_;
    // Where the commands' bytes go: "" for the standard output. The first
    // command says it; every later one must add to the same place.
    std::optional<std::string> target_;
    std::string statementTarget_;
    bool truncates_ = false; // the statement's redirection is '>', not '>>'
};

} // namespace hexquill::dump
