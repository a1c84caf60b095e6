/*
 * Reads lists of byte values, such as a program's array or print statement writes. line() trims
 * each line and hands it to read(): that opens a list through the subclass's open(), which also
 * sets syntax_. listPart() then splits the line's words at syntax_.separator and turns each word
 * into a byte through the subclass's value(), and each line's bytes go to track_.unaddressed. A
 * list ends at syntax_.close, or, where there is no close, at a line end that does not follow a
 * separator; closed() then judges what is left on the line. longLineStart() lets a long line be
 * read in pieces cut after a separator: taken_ keeps the columns right, and longLine_ makes the
 * whole line count once in dataLines_.
 */
#include "conversion/readers/print_list.h"

#include <utility>

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

namespace {

std::string_view trimEnd(std::string_view text)
{
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string separatorName(char separator) { return separator == ' ' ? "a blank" : std::string("'") + separator + "'"; }

[[noreturn]] void notAValue(std::string_view word, std::uint64_t number, std::string_view format, std::string_view why)
{
    throw DumpError(number, quoteText(word) + " is not a value of " + std::string(format) + ": " + std::string(why));
}

} // namespace

void PrintListReader::line(std::string_view text, std::uint64_t number)
{
    // longLine_ is true only when longLineStart already read pieces of this line and counted it,
    // so the rest read here must not count it again.
    const bool counted = std::exchange(longLine_, false);
    const std::uint64_t before = dataLines_;
    read(trimEnd(text), number, true);
    if (counted)
        dataLines_ = before;
    // The next line's columns start again at 1.
    taken_ = 0;
}

std::size_t PrintListReader::longLineStart(std::string_view start, std::uint64_t number)
{
    // The separator is known once the line has opened its list.
    if (!inside_ && open(start, number) == std::string_view::npos)
        return 0;
    const char separator = syntax_.separator;
    std::size_t cut = start.size();
    // Cut after the last separator, so no value is split between pieces; for a blank separator,
    // any blank will do.
    while (cut > 0 && start[cut - 1] != separator && !(separator == ' ' && isBlank(start[cut - 1])))
        --cut;
    if (cut == 0)
        return 0;
    const std::uint64_t before = dataLines_;
    read(start.substr(0, cut), number, false);
    // Only the first piece of a line adds to dataLines_; later pieces put the count back.
    if (std::exchange(longLine_, true))
        dataLines_ = before;
    taken_ += cut;
    return cut;
}

void PrintListReader::read(std::string_view text, std::uint64_t number, bool lineEnds)
{
    // Columns are 1-based and go on from the pieces longLineStart already read, so errors point
    // into the whole line.
    std::size_t column = taken_ + 1; // of text's first character
    if (!inside_) {
        if (trim(text).empty())
            return;
        const std::size_t start = open(text, number);
        if (start == std::string_view::npos)
            return;
        // lists_ counts opened lists over the whole text, and a second one is refused unless
        // joinTables is set.
        if (lists_ != 0 && !track_.options().joinTables)
            throw DumpError(number, "a second list after the list of line " + std::to_string(openLine_),
                            DumpRemedy::JoinTables);
        ++lists_;
        openLine_ = number;
        inside_ = true;
        afterSeparator_ = false;
        values_ = 0;
        text.remove_prefix(start);
        column += start;
    }
    bytes_.clear();
    const std::uint64_t before = dataLines_;
    const std::size_t end = listPart(text, number, column);
    // A line inside a list counts even when it holds no value, for example a lone separator.
    if (dataLines_ == before)
        ++dataLines_;
    track_.unaddressed(bytes_);
    if (end != std::string_view::npos) {
        inside_ = false;
        closed(trim(text.substr(end)), number);
    } else if (lineEnds && syntax_.close.empty() && !afterSeparator_) {
        inside_ = false;
        closed({}, number);
    }
}

std::size_t PrintListReader::listPart(std::string_view text, std::uint64_t number, std::size_t column)
{
    const char separator = syntax_.separator;
    const std::string_view close = syntax_.close;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && (isBlank(text[at]) || text[at] == '\r'))
            ++at;
        if (at == text.size())
            return std::string_view::npos;
        // A separator right before close is refused unless the syntax allows a trailing one. A
        // separator with no value before it is refused too, since values_ is 0 at the list's
        // start.
        if (!close.empty() && text.substr(at).starts_with(close)) {
            if (afterSeparator_ && !syntax_.trailingSeparator)
                throw DumpError(number, separatorName(separator) + " with no value after it before " +
                                            quoteText(close) + " at column " + std::to_string(column + at));
            return at + close.size();
        }
        if (text[at] == separator) {
            if (afterSeparator_ || values_ == 0)
                throw DumpError(number, separatorName(separator) + " with no value before it at column " +
                                            std::to_string(column + at));
            afterSeparator_ = true;
            ++at;
            continue;
        }
        std::size_t end = at;
        // A word stops at a blank, a separator, '\r' or close's first character, so "0x41}" reads
        // 0x41 and then the close. When the word would be empty, the character starts close
        // without being all of it.
        while (end < text.size() && !isBlank(text[end]) && text[end] != separator && text[end] != '\r' &&
               (close.empty() || text[end] != close[0]))
            ++end;
        if (end == at)
            throw DumpError(number, "unexpected " + quoteText(text.substr(at, 1)) + " at column " + std::to_string(column + at));
        // With a blank as separator, words need nothing between them. Other separators must stand
        // between values, and afterSeparator_ carries that over from one line to the next.
        if (separator != ' ' && values_ != 0 && !afterSeparator_)
            throw DumpError(number, "no " + separatorName(separator) + " before " + quoteText(text.substr(at, end - at)) +
                                        " at column " + std::to_string(column + at));
        bytes_.push_back(value(text.substr(at, end - at), number));
        // A line counts as the format's once a value of it reads: where every
        // format stops on a line, the one that read furthest tells why.
        if (bytes_.size() == 1)
            ++dataLines_;
        ++values_;
        afterSeparator_ = false;
        at = end;
    }
}

void PrintListReader::closed(std::string_view rest, std::uint64_t number)
{
    if (!rest.empty())
        throw DumpError(number, "text after the end of the list: " + quoteText(rest));
}

void PrintListReader::finish(std::uint64_t lastLine)
{
    // A list still open at the end, whether it lacks its close or its last line ends in a
    // separator, is refused.
    if (inside_)
        throw DumpError(lastLine, "the list of line " + std::to_string(openLine_) + " does not end with " +
                                      quoteText(syntax_.close) + ": the print is cut short");
    FormatReader::finish(lastLine);
}

std::uint8_t decimalByte(std::string_view word, std::uint64_t number, std::string_view format)
{
    if (!allDecimal(word))
        notAValue(word, number, format, "bytes are decimal numbers there");
    // Leading zeros are refused, so "010" does not read as ten; "0" alone is allowed.
    if (word.size() > 1 && word[0] == '0')
        notAValue(word, number, format, "a decimal number does not start with 0");
    const auto value = numberInBase(word, 10);
    if (!value || *value > 255)
        notAValue(word, number, format, "more than a byte holds");
    return static_cast<std::uint8_t>(*value);
}

std::uint8_t signedByte(std::string_view word, std::uint64_t number, std::string_view format)
{
    const bool negative = word.starts_with('-');
    const std::string_view digits = negative ? word.substr(1) : word;
    if (!allDecimal(digits) || digits.empty())
        notAValue(word, number, format, "bytes are signed decimal numbers there");
    if (digits.size() > 1 && digits[0] == '0')
        notAValue(word, number, format, "a decimal number does not start with 0");
    const auto value = numberInBase(digits, 10);
    if (!value || *value > (negative ? 128u : 127u))
        notAValue(word, number, format, "a signed byte is -128 to 127");
    // Negative values wrap into the byte: -1 gives 256 - 1 = 255, and -128 gives 128.
    return static_cast<std::uint8_t>(negative ? 256 - *value : *value);
}

std::uint8_t hexByte(std::string_view word, std::uint64_t number, std::string_view format, std::string_view prefix)
{
    if (!word.starts_with(prefix))
        notAValue(word, number, format, "bytes are hex there, written " + std::string(prefix) + "fc");
    const std::string_view digits = word.substr(prefix.size());
    // One or two hex digits after the prefix: "0xfc" gives 252 and "0xf" gives 15, while "0x100"
    // is refused.
    if (digits.empty() || digits.size() > 2 || !allHex(digits))
        notAValue(word, number, format, "a byte is one or two hex digits there");
    return static_cast<std::uint8_t>(*hexNumber(digits));
}

} // namespace hexquill::dump
