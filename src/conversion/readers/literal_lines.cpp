/*
 * Reads bytes written as a language's string literals, one text line per line() call. A line is
 * blank, a comment, a statement head (which starts or continues a named table), a side length line
 * checked against the table, or a run of literals, joiners, parentheses, wrapper calls, ';' and
 * redirections; any other text is refused. literal() hands each body to the syntax's body function
 * and sets open_ when a literal runs past the line's end, so the next line() resumes inside it.
 * State kept across lines is reset by endStatement(), which finish() also calls once nothing is
 * left open.
 */
#include "conversion/readers/literal_lines.h"

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

// Stops after most digits, at the text's end, or at the first character that is no digit of the
// base. For example, "41zz" in base 16 with most 2 gives value 0x41 and count 2, and "4g" gives
// value 4 and count 1.
DigitRun digitRun(std::string_view text, std::size_t at, unsigned base, std::size_t most)
{
    DigitRun run;
    while (run.count < most && at + run.count < text.size()) {
        const int digit = hexValue(text[at + run.count]);
        // A digit of a larger base also ends the run: in base 8, '8' has value 8 and stops it.
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            break;
        run.value = run.value * base + static_cast<unsigned>(digit);
        ++run.count;
    }
    return run;
}

// Only ASCII letters and '_' qualify, so a byte of 0x80 or above never starts an identifier.
bool isIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isIdentifierChar(char c) { return isIdentifierStart(c) || (c >= '0' && c <= '9'); }

std::string_view identifierAt(std::string_view text, std::size_t at)
{
    // Empty when at is past the end or text[at] cannot start an identifier, such as a digit.
    if (at >= text.size() || !isIdentifierStart(text[at]))
        return {};
    std::size_t end = at + 1;
    while (end < text.size() && isIdentifierChar(text[end]))
        ++end;
    return text.substr(at, end - at);
}

void plainCharacter(std::string_view text, std::size_t at, std::vector<std::uint8_t>& bytes, std::uint64_t number)
{
    const auto c = static_cast<unsigned char>(text[at]);
    // A byte of 0x80 or above is refused rather than copied, since its value would depend on the
    // file's encoding.
    if (c >= 0x80)
        throw DumpError(number, "a character beyond ASCII in a string literal: its bytes depend on the source "
                                "file's encoding (write it as escapes)");
    bytes.push_back(c);
}

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

void refuseThirdHexDigit(std::string_view text, std::size_t digitsEnd, const LiteralKind& kind, std::uint64_t number)
{
    // When the escape holds two digits, digitsEnd - 4 is its backslash, so the quoted five
    // characters read like \x41B.
    if (kind.alone && digitsEnd < text.size() && hexValue(text[digitsEnd]) >= 0)
        throw DumpError(number, "\\x escape followed by a hex digit: C reads " +
                                    quoteText(text.substr(digitsEnd - 4, 5)) +
                                    " as one escape, and nothing here says which language this is "
                                    "(a statement around the literals does)");
}

namespace {

bool isWrapper(std::string_view wrappers, std::string_view word)
{
    std::size_t at = 0;
    while (at < wrappers.size()) {
        // find returns npos for the last word, so the clamp makes that word end at the string's
        // end. "bytearray bytes" matches "bytes" but not "byte".
        const std::size_t end = std::min(wrappers.find(' ', at), wrappers.size());
        if (wrappers.substr(at, end - at) == word)
            return true;
        at = end + 1;
    }
    return false;
}

} // namespace

// Reads a literal's body from at on; returns where it ends, or the line's
// end where it goes on over lines (open_).
std::size_t LiteralReader::literal(std::string_view text, std::size_t at, const LiteralKind& kind, std::uint64_t number)
{
    for (;;) {
        const BodyEnd end = syntax_.body(text, at, kind, bytes_, track_.options(), number);
        // The body reached the line's end without a closing quote.
        if (end.end >= text.size()) {
            // A literal closed by the line's end ('\0') is complete here and leaves nothing open.
            if (kind.quote == '\0')
                return text.size();
            // An ordinary quoted literal must close on its own line unless its body ends by
            // joining the next line.
            if (!kind.tripled && !end.joinsLine)
                throw DumpError(number, "string literal without its closing quote");
            // A tripled literal keeps the line end as a '\n' byte unless the body joined the
            // lines.
            if (!end.joinsLine)
                bytes_.push_back('\n');
            open_ = kind;
            return text.size();
        }
        if (!kind.tripled)
            return end.end + 1;
        // Inside a tripled literal the body stops at every quote. Only three quotes in a row close
        // it; a lone quote is a byte of the body, as in '''a'b''', and reading goes on after it.
        if (text.substr(end.end, 3) == std::string(3, kind.quote))
            return end.end + 3;
        bytes_.push_back(static_cast<std::uint8_t>(kind.quote));
        at = end.end + 1;
    }
}

void LiteralReader::line(std::string_view text, std::uint64_t number)
{
    // Dropping a trailing '\r' makes CRLF text read the same as LF text.
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    // bytes_ holds only this line's bytes; they are added to the counts after the loop.
    bytes_.clear();
    std::size_t at = 0;
    bool headHere = false;
    bool counted = false; // as a line of bytes: one where a literal is read
    // A line that resumes an open literal is all body at first, so no comment or head is looked
    // for.
    if (open_) {
        const LiteralKind kind = *open_;
        open_.reset();
        ++dataLines_;
        counted = true;
        at = literal(text, 0, kind, number);
    } else {
        at = skipBlanks(text, 0);
        // Blank lines are skipped and are not counted as data lines.
        if (at == text.size())
            return;
        if (!syntax_.comment.empty() && text.substr(at).starts_with(syntax_.comment)) {
            track_.passOver(number, "comments");
            return;
        }
        // A head is looked for only when no statement goes on from the line before.
        if (!statementOpen_) {
            if (std::optional<LiteralHead> head = syntax_.head(text.substr(at), number)) {
                // The head's end is relative to the substring; shifting it by at makes it an index
                // into text.
                head->end += at;
                if (sideLine(*head, text.substr(head->end), number))
                    return;
                statement(*head, number);
                at = head->end;
                headHere = true;
            }
        }
    }
    bool continued = false;
    bool ended = false;
    // Ends once a literal stays open, since the rest of the line is then its body.
    while (!open_) {
        const std::size_t next = skipBlanks(text, at);
        // Whether blanks came before this item matters to Touching adjacency.
        const bool blank = next != at;
        at = next;
        if (at >= text.size())
            break;
        if (!syntax_.comment.empty() && text.substr(at).starts_with(syntax_.comment))
            break;
        // After ';' only blanks or a comment may follow on the line.
        if (ended)
            throw DumpError(number, "text after the statement's ';': " + quoteText(text.substr(at)));
        if (const std::optional<LiteralKind> kind = syntax_.opens(text, at);
            kind && (inStatement_ || syntax_.quotesAlone || kind->quote == '\0')) {
            // Under None, joins is false, so two literals always need a joiner between them.
            const bool joins = syntax_.adjacency == Adjacency::Blanks ||
                               (syntax_.adjacency == Adjacency::Touching && !blank);
            if (afterLiteral_ && !joins)
                throw DumpError(number, std::string("string literals side by side") +
                                            (syntax_.joiner.empty() ? "" : " with no " + quoteText(syntax_.joiner) +
                                                                               " between them") +
                                            " in " + quoteText(text));
            beginAlone(number);
            if (!counted) {
                ++dataLines_;
                counted = true;
            }
            LiteralKind read = *kind;
            // alone marks literals of a headless run, for checks such as refuseThirdHexDigit.
            read.alone = headless_;
            at = literal(text, at + kind->opener, read, number);
            afterLiteral_ = true;
            afterJoiner_ = false;
            literalSeen_ = true;
            continue;
        }
        // The joiner clears afterLiteral_ so the next literal is not side by side. afterJoiner_
        // keeps the statement open when the joiner ends the line.
        if (!syntax_.joiner.empty() && text.substr(at).starts_with(syntax_.joiner)) {
            if (!afterLiteral_)
                throw DumpError(number, quoteText(syntax_.joiner) + " with no string literal before it in " +
                                            quoteText(text));
            afterJoiner_ = true;
            afterLiteral_ = false;
            at += syntax_.joiner.size();
            continue;
        }
        const char c = text[at];
        // '(' is taken only before a literal, as in buf = ("\x41" "\x42").
        if (c == '(' && !afterLiteral_) {
            beginAlone(number);
            ++depth_;
            ++at;
            continue;
        }
        if (c == ')' && afterLiteral_ && depth_ > 0) {
            --depth_;
            ++at;
            continue;
        }
        // ';' ends the statement only at depth 0 after a literal, and the loop then refuses any
        // further text.
        if (c == ';' && afterLiteral_ && depth_ == 0) {
            ended = true;
            ++at;
            continue;
        }
        // Only the first redirection of a statement is read, and only outside parentheses.
        if (c == '>' && syntax_.redirects && afterLiteral_ && statementTarget_.empty() && depth_ == 0) {
            at = redirect(text, at, number);
            continue;
        }
        // A backslash with only blanks after it, last on the line, carries the statement over to
        // the next line.
        if (c == '\\' && syntax_.lineJoin && skipBlanks(text, at + 1) == text.size() && inStatement_) {
            continued = true;
            break;
        }
        // A wrapper word directly followed by '(' is stepped over; the '(' is then read by the
        // parenthesis branch.
        if (const std::string_view word = identifierAt(text, at);
            !word.empty() && !afterLiteral_ && isWrapper(syntax_.wrappers, word) &&
            text.substr(skipBlanks(text, at + word.size())).starts_with("(")) {
            beginAlone(number);
            at += word.size();
            continue;
        }
        throw DumpError(number, std::string("not a string literal") + (syntax_.note.empty() ? "" : " ") +
                                    std::string(syntax_.note) + ": " + quoteText(text.substr(at)) + " in " +
                                    quoteText(text));
    }
    if (!bytes_.empty()) {
        // tableBytes_ runs across statements of one table, while statementBytes_ restarts at each
        // endStatement().
        statementBytes_ += bytes_.size();
        tableBytes_ += bytes_.size();
        track_.unaddressed(bytes_);
    }
    if (ended) {
        endStatement(number);
        return;
    }
    // For example, a head line "buf =" with no literal yet stays open through headHere &&
    // !literalSeen_, and a C declaration stays open until its ';'.
    statementOpen_ = open_ || depth_ > 0 || afterJoiner_ || continued || (headHere && !literalSeen_) ||
                     (syntax_.untilSemicolon && inStatement_);
    // A headless run is not ended here; only ';' or finish() ends it.
    if (!statementOpen_ && inStatement_ && !headless_)
        endStatement(number);
}

// Literals alone, with no statement around them, where none is being read.
void LiteralReader::beginAlone(std::uint64_t number)
{
    // Inside a statement or a run already, nothing changes.
    if (inStatement_)
        return;
    // A run of literals alone after a named table starts a second table.
    if (tableStarted_ && !headless_)
        secondTable(number);
    headless_ = true;
    inStatement_ = true;
    tableStarted_ = true;
}

// A statement's head: the byte string it builds, the same as before
// unless a second table starts.
void LiteralReader::statement(const LiteralHead& head, std::uint64_t number)
{
    // A head continues the table only when it names the same string without assigning: "buf ="
    // then "buf +=" is one table, while a second "buf =" starts another.
    const bool sameTable = named_ && head.name == name_ && head.op != HeadOperator::Assign;
    if (tableStarted_ && !sameTable)
        secondTable(number, head.name);
    if (!named_ && head.op == HeadOperator::Append && tableStarted_)
        secondTable(number, head.name);
    name_ = head.name;
    named_ = true;
    headless_ = false;
    tableStarted_ = true;
    inStatement_ = true;
    // statementLine_ is kept for the declared-size message in endStatement().
    statementLine_ = number;
    declaredSize_ = head.declaredSize;
}

// A line beside the byte string that holds none of its bytes: its length
// ("buf_len = 8;", checked against the bytes read, or "sizeof buf - 1").
bool LiteralReader::sideLine(const LiteralHead& head, std::string_view rest, std::uint64_t number)
{
    // Only "<name>_len =" for the table being built is a side line; any other head is a statement.
    if (!named_ || head.name != name_ + "_len" || head.op != HeadOperator::Assign)
        return false;
    rest = trim(rest);
    if (rest.ends_with(";"))
        rest = trim(rest.substr(0, rest.size() - 1));
    // A decimal length is compared with every byte of the table so far, over all its statements. A
    // number that numberInBase cannot read is refused too.
    if (allDecimal(rest) && !rest.empty()) {
        const auto length = numberInBase(rest, 10);
        if (!length || *length != tableBytes_)
            throw DumpError(number, quoteText(head.name) + " says " + std::string(rest) + " bytes, " +
                                        quoteText(name_) + " holds " + std::to_string(tableBytes_));
    } else if (rest != "sizeof " + name_ + " - 1" && rest != "sizeof(" + name_ + ") - 1") {
        return false;
    }
    if (statementOpen_ || open_)
        throw DumpError(number, quoteText(head.name) + " inside the statement that builds " + quoteText(name_));
    // The line counts as data even though it adds no bytes.
    ++dataLines_;
    return true;
}

void LiteralReader::secondTable(std::uint64_t number, std::string_view name)
{
    if (!track_.options().joinTables) {
        const std::string first = named_ ? quoteText(name_) : "the literals before";
        throw DumpError(number,
                        (name.empty() ? std::string("string literals after the end of ") : "a second byte string " +
                                                                                            quoteText(name) +
                                                                                            " after ") +
                            first,
                        DumpRemedy::JoinTables);
    }
    // With joinTables set, the count restarts so a later _len line checks only the new table's
    // bytes.
    tableBytes_ = 0;
}

// "> FILE" or ">> FILE" after a command's literals: returns where it ends.
std::size_t LiteralReader::redirect(std::string_view text, std::size_t at, std::uint64_t number)
{
    // '>' truncates and '>>' appends; the operator is one or two characters long.
    truncates_ = !text.substr(at).starts_with(">>");
    const std::size_t start = skipBlanks(text, at + (truncates_ ? 1 : 2));
    std::size_t end = start;
    // The file name ends at a blank, ';', another '>' or '#'.
    while (end < text.size() && !isBlank(text[end]) && text[end] != ';' && text[end] != '>' && text[end] != '#')
        ++end;
    if (end == start)
        throw DumpError(number, "a redirection without its file in " + quoteText(text));
    statementTarget_ = std::string(text.substr(start, end - start));
    return end;
}

void LiteralReader::endStatement(std::uint64_t number)
{
    // Targets are checked only for statements that have a head, in syntaxes with redirections.
    if (syntax_.redirects && !headless_) {
        const std::string shown = statementTarget_.empty() ? "the standard output" : quoteText(statementTarget_);
        // Every later statement must write to the place the first one did.
        if (target_ && *target_ != statementTarget_)
            throw DumpError(number, "these bytes go to " + shown + ", those before to " +
                                        (target_->empty() ? "the standard output" : quoteText(*target_)));
        // A second '>' to the same target would discard the bytes already written there.
        if (target_ && truncates_)
            throw DumpError(number, "'>' starts " + shown + " again: the bytes written to it before are lost");
        target_ = statementTarget_;
    }
    statementTarget_.clear();
    truncates_ = false;
    // The literals may hold the declared size or one byte less, for C's terminating NUL. For
    // example, sc[5] = "\x41\x42\x43\x44" holds 4 bytes and is accepted.
    if (declaredSize_ && statementBytes_ != *declaredSize_ && statementBytes_ + 1 != *declaredSize_)
        throw DumpError(number, quoteText(name_) + " is declared to hold " + std::to_string(*declaredSize_) +
                                    " bytes on line " + std::to_string(statementLine_) + ", its literals hold " +
                                    std::to_string(statementBytes_));
    declaredSize_.reset();
    statementBytes_ = 0;
    inStatement_ = false;
    statementOpen_ = false;
    afterLiteral_ = false;
    afterJoiner_ = false;
    literalSeen_ = false;
}

void LiteralReader::finish(std::uint64_t lastLine)
{
    if (open_)
        throw DumpError(lastLine, "the text ends inside a string literal");
    // An open parenthesis, a trailing joiner, or a head with no literal means the text stopped
    // mid-statement.
    if (depth_ > 0 || afterJoiner_ || (inStatement_ && !literalSeen_))
        throw DumpError(lastLine, "the text ends inside the statement that builds " +
                                      (named_ ? quoteText(name_) : std::string("the bytes")) +
                                      ": its last lines are missing");
    if (syntax_.untilSemicolon && inStatement_ && !headless_)
        throw DumpError(lastLine, "no ';' ends the declaration of " + quoteText(name_) +
                                      ": its last lines are missing");
    // A run of literals alone or an open statement is closed here so its checks still run.
    if (inStatement_)
        endStatement(lastLine);
    FormatReader::finish(lastLine);
}

} // namespace hexquill::dump
