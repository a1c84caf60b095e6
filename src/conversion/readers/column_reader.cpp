/*
 * Reads one line of a column format the long way and supplies the helpers that subclasses use to
 * parse and decode lines. line() trims the text and tries the shape shortcut first. Otherwise it
 * passes over blank, prompt and "*" lines, sorts the rest by the subclass's start(), cuts out
 * units and the ASCII column, and hands them to accept(); by default accept() goes to emitLine(),
 * which decodes the units, passes the bytes to track_ and checks them against the column.
 * dataLines_ counts data lines; a line flagged by maybeCutShort() becomes an error at finish()
 * only if that count has not moved since.
 */
#include "conversion/readers/column_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "conversion/readers/column_agreement.h"

namespace hexquill::dump {

// True for a run of decimal digits ended by the line's end or by a character isBlank() accepts:
// "12\tint" and "7" pass, "12a" and "" do not.
bool isSourceListing(std::string_view line)
{
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    return digits != 0 && (digits == line.size() || isBlank(line[digits]));
}

std::string promptKind(std::string_view line)
{
    line = trim(line);
    // Prompts that start "[0x" are all counted under one kind, whatever address they show.
    if (line.starts_with("[0x"))
        return "[0x...]> prompts";
    std::size_t end = 0;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    // Any other prompt is counted by its first word: "(gdb) x/8xb $sp" gives "(gdb) prompts".
    return std::string(line.substr(0, end)) + " prompts";
}

// "0x1f" passes on its prefix, and "dead:" passes on its four leading hex digits, but "abc" and
// "add" do not, since a run of three is too short.
bool looksLikeDumpWord(std::string_view word)
{
    if (word.starts_with("0x") || word.starts_with("0X"))
        return true;
    std::size_t run = 0;
    while (run < word.size() && hexValue(word[run]) >= 0)
        ++run;
    return run >= 4;
}

FirstWord firstWord(std::string_view text, char stop)
{
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]) && text[end] != stop)
        ++end;
    // start keeps LineStart's default kind, Other, unless the word looks like a dump word.
    FirstWord first{text.substr(0, end), text.substr(end), {}};
    if (looksLikeDumpWord(first.word))
        first.start.kind = LineKind::Foreign;
    return first;
}

LineStart addressFirst(std::string_view text, std::string_view prefix, std::string_view suffix, std::size_t minDigits,
                       std::size_t maxDigits, std::uint8_t bases)
{
    auto [word, after, start] = firstWord(text);
    if (start.kind == LineKind::Other)
        return start;
    // The size test keeps prefix and suffix from overlapping inside a short word before digits are
    // cut out between them.
    if (!word.starts_with(prefix) || !word.ends_with(suffix) || word.size() < prefix.size() + suffix.size())
        return start;
    const std::string_view digits = word.substr(prefix.size(), word.size() - prefix.size() - suffix.size());
    if (digits.size() < minDigits || digits.size() > maxDigits || !allHex(digits))
        return start;
    start.address = {digits, bases};
    start.rest = trim(after);
    // An address with nothing after it is a LengthLine, which marks where the bytes end.
    start.kind = start.rest.empty() ? LineKind::LengthLine : LineKind::Data;
    return start;
}

// Each field runs from the end of the previous word (the address digits first) to the end of the
// unit, so values that are right-aligned give equal widths. With no units the result is 0.
std::size_t fieldWidth(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view tool)
{
    const char* end = address.digits.data() + address.digits.size();
    std::size_t width = 0;
    for (const Token& unit : units) {
        const char* unitEnd = unit.text.data() + unit.text.size();
        const auto field = static_cast<std::size_t>(unitEnd - end);
        if (width == 0)
            width = field;
        else if (field != width)
            throw DumpError(line, std::string(tool) + " fields of different widths in one line at " + quoteText(unit.text));
        end = unitEnd;
    }
    return width;
}

void machineOrderUnknown(std::uint64_t line, std::string_view values)
{
    throw DumpError(line,
                    std::string(values) +
                        " values are in the byte order of the machine that made the dump, which the text does not tell",
                    DumpRemedy::ChooseByteOrder);
}

// Characters that are not hex digits are skipped, so pairs form across them, and an odd last digit
// is dropped: "ab-cd" gives 0xab, 0xcd, and "abc" gives 0xab.
void appendHexPairs(std::string_view digits, std::vector<std::uint8_t>& out)
{
    int high = -1;
    for (const char c : digits) {
        const int value = hexValue(c);
        if (value < 0)
            continue;
        if (high < 0) {
            high = value;
        } else {
            out.push_back(static_cast<std::uint8_t>(high << 4 | value));
            high = -1;
        }
    }
}

void appendValue(std::string_view digits, Endian endian, std::vector<std::uint8_t>& out)
{
    const std::size_t from = out.size();
    std::string plain;
    // Backticks inside a value are dropped before decoding; the copy is made only when one is
    // present.
    if (digits.find('`') != std::string_view::npos) {
        plain.assign(digits);
        std::erase(plain, '`');
        digits = plain;
    }
    appendHexPairs(digits, out);
    // Only the bytes this call appended are reversed: "1234" becomes 0x34, 0x12 unless the order
    // is Big.
    if (endian != Endian::Big)
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
}

bool isUnreadable(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c == '?' || c == '`'; });
}

std::size_t ColumnReader::asciiCharacters(std::string_view ascii) const
{
    const AsciiStyle style = asciiStyle();
    std::size_t count = 0;
    for (std::size_t at = 0; at < ascii.size();) {
        if (!style.separator.empty() && ascii.substr(at).starts_with(style.separator)) {
            at += style.separator.size();
            continue;
        }
        // Each UTF-8 sequence counts as one character, and separators count as none, so "ab│·"
        // with separator "│" counts 3.
        at += utf8Length(static_cast<unsigned char>(ascii[at]));
        ++count;
    }
    return count;
}

std::string ColumnReader::contradiction(std::span<const std::uint8_t> bytes, std::string_view ascii) const
{
    if (ascii.size() >= bytes.size()) {
        // The usual case first: one plain character a byte, all agreeing.
        if (columnAgrees(bytes.data(), reinterpret_cast<const unsigned char*>(ascii.data()), bytes.size()))
            return {};
    }
    // Else characters of one or two bytes ('.' or pwntools' middle dot for
    // hidden bytes) and the format's separators between groups.
    const AsciiStyle style = asciiStyle();
    std::size_t index = 0;
    // Comparison stops when either the characters or the bytes run out, so anything left over on
    // one side is not compared.
    for (std::size_t at = 0; at < ascii.size() && index < bytes.size();) {
        if (!style.separator.empty() && ascii.substr(at).starts_with(style.separator)) {
            at += style.separator.size();
            continue;
        }
        // The min() keeps a sequence that is cut off at the text's end inside ascii.
        const std::size_t length = std::min(utf8Length(static_cast<unsigned char>(ascii[at])), ascii.size() - at);
        const std::string_view shown = ascii.substr(at, length);
        at += length;
        const std::uint8_t byte = bytes[index++];
        const bool marksHidden = shown == "." || shown == "\xC2\xB7"; // '.' or pwntools' middle dot
        // Under blankAsDot a space byte must show as '.', like any byte that is not shown itself.
        const bool showsItself = printableAscii(byte) && !(style.blankAsDot && byte == ' ');
        const bool agrees = showsItself ? (shown.size() == 1 && static_cast<std::uint8_t>(shown[0]) == byte) : marksHidden;
        if (!agrees) {
            // index has already been incremented here, so the byte number in the message counts
            // from 1.
            return "the ASCII column shows '" + shownText(shown) + "' for byte " + byteHex(byte) + " (byte " +
                   std::to_string(index) + " of the line)" + (track_.strict() ? "" : "; the byte columns are taken");
        }
    }
    return {};
}

void ColumnReader::notThisFormat(std::uint64_t line, std::string_view text) const
{
    throw DumpError(line, "not a " + caption() + " line: " + quoteText(text));
}

void ColumnReader::line(std::string_view text, std::uint64_t number)
{
    const std::string_view whole = text;
    text = trim(text);
    // The line with the blanks it ends with, which may be a column's.
    const std::string_view untrimmed(text.data(),
                                     static_cast<std::size_t>(whole.data() + whole.size() - text.data()));
    if (text.empty()) {
        blankLine(number);
        return;
    }
    // The shape shortcut is tried before the prompt and "*" checks, so a line that fits the last
    // shape skips them all.
    if (kernels().shortcuts && readByShape(text, number))
        return;
    if (isPromptLine(text)) {
        track_.passOver(number, promptKind(text));
        return;
    }
    if (text == "*") {
        // An unaccounted line seen earlier fails as soon as a line of the format follows it.
        if (unknownLine_ != 0)
            notThisFormat(unknownLine_, unknownText_);
        if (!repeatMarkers())
            notThisFormat(number, text);
        track_.repeatMarker(number);
        return;
    }
    const LineStart begin = start(text);
    if (unknownLine_ != 0 && begin.kind != LineKind::Other)
        notThisFormat(unknownLine_, unknownText_);
    switch (begin.kind) {
    case LineKind::Other: {
        const std::string_view kind = knownLine(text);
        if (!kind.empty()) {
            track_.passOver(number, kind);
            return;
        }
        // Before any line of this format, the text may be no dump of it at
        // all, which the reading says as such when no line follows.
        if (dataLines_ != 0)
            notThisFormat(number, text);
        // Only the first such line is kept, and it becomes an error when any line of the format
        // follows.
        if (unknownLine_ == 0) {
            unknownLine_ = number;
            unknownText_.assign(text);
        }
        return;
    }
    case LineKind::Foreign:
        // notThisFormat() never returns, so control cannot fall through into the LengthLine case.
        notThisFormat(number, text);
    case LineKind::LengthLine:
        track_.endAddress(number, begin.address);
        ++dataLines_;
        // The tools whose column follows the bytes print no such line: after
        // lines with bytes, it is one whose bytes were cut away.
        if (asciiStyle().present && asciiStyle().open.empty() && dataLines_ > 1)
            maybeCutShort(number, "it holds an address and no bytes");
        return;
    case LineKind::Data:
        break;
    }
    const AsciiStyle style = asciiStyle();
    const bool columnFollows = style.present && style.open.empty();
    std::size_t units = 0;
    std::string_view ascii;
    // pendingCut_ is cleared before cutting so that the cutting step alone can set it for this
    // line.
    pendingCut_.clear();
    // The cut at a learned place is tried only for columns that follow the bytes; when it
    // declines, the line is cut by words.
    if (!columnFollows || !column_.known || !cutAtColumnPlace(text, untrimmed, begin, number, units, ascii))
        cutByWords(text, untrimmed, begin, number, units, ascii);
    ++dataLines_;
    if (!pendingCut_.empty())
        maybeCutShort(number, std::move(pendingCut_));
    accept(number, begin.address, std::span(words_).first(units), ascii);
    // unitsAsShape() compares against the previous shape_. If the units match, that shape moves to
    // spare_ before keepShape() overwrites shape_, so that leadingLines() can switch between the
    // two.
    const bool alike = unitsAsShape(text, units);
    if (alike)
        std::swap(spare_, shape_);
    spareAlike_ = alike;
    keepShape(text, begin, units, ascii);
}

void ColumnReader::cutShort(std::uint64_t line, std::string_view what)
{
    throw DumpError(line, "the last line looks cut short: " + std::string(what) +
                              "; copy the dump again up to its end");
}

void ColumnReader::checkValueWidths(std::uint64_t line, std::span<const Token> units)
{
    // The first unit sets the line's width, so units must not be empty. A narrower last unit fails
    // at once, while a line narrower than the one before fails only if no data line follows.
    const std::size_t width = units.front().text.size();
    const std::string_view last = units.back().text;
    if (last.size() < width)
        cutShort(line, "its last value " + quoteText(last) + " is narrower than the one before it");
    if (width < valueWidth_)
        maybeCutShort(line, "its value " + quoteText(units.front().text) + " is narrower than those before it");
    valueWidth_ = width;
}

void ColumnReader::finish(std::uint64_t lastLine)
{
    // cutShortAfter_ recorded dataLines_ when the line was flagged. Any later data line changes
    // dataLines_, which clears the suspicion.
    if (cutShortLine_ != 0 && dataLines_ == cutShortAfter_)
        cutShort(cutShortLine_, cutShortWhat_);
    FormatReader::finish(lastLine);
}

void ColumnReader::hold(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii)
{
    // Address, units and ascii are copied as strings, because the views they came from may not
    // outlive the line.
    HeldDataLine held{line, std::string(address.digits), address.bases, {}, std::string(ascii)};
    for (const Token& unit : units)
        held.units.emplace_back(unit.text);
    held_.push_back(std::move(held));
}

void ColumnReader::releaseHeld()
{
    std::vector<Token> units;
    for (const HeldDataLine& held : held_) {
        units.clear();
        for (const std::string& unit : held.units)
            units.push_back({unit, 0});
        emitLine(held.line, {held.address, held.bases}, units, held.ascii);
    }
    held_.clear();
}

void ColumnReader::accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii)
{
    emitLine(line, address, units, ascii);
}

void ColumnReader::emitLine(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii)
{
    // bytes_ and shownBytes_ are reused from line to line; shownBytes_ stays empty unless some
    // unit holds '?'.
    bytes_.clear();
    shownBytes_.clear();
    for (const Token& unit : units) {
        const std::size_t at = bytes_.size();
        decodeUnit(unit.text, line, bytes_);
        if (unit.text.find('?') != std::string_view::npos && !ascii.empty())
            showUnreadable(unit.text, at);
    }
    track_.addressed(line, address, bytes_);
    // Brings shownBytes_ up to bytes_'s length with the bytes that follow the last unreadable
    // unit.
    if (!shownBytes_.empty())
        shownBytes_.insert(shownBytes_.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(shownBytes_.size()),
                           bytes_.end());
    if (!ascii.empty()) {
        const std::string problem = contradiction(bytes_, ascii);
        // A warning is given only when the column contradicts the raw bytes and also the version
        // with '?' marks, if there is one.
        if (!problem.empty() && (shownBytes_.empty() || !contradiction(shownBytes_, ascii).empty()))
            track_.warn(line, problem);
    }
}

// Where memory could not be read, WinDbg's ASCII column shows '?', not the
// byte that fills it: a column that agrees with '?' there is no contradiction.
void ColumnReader::showUnreadable(std::string_view unit, std::size_t at)
{
    std::string digits;
    for (const char c : unit)
        if (c != '-' && c != '`')
            digits += c;
    if (digits.size() != 2 * (bytes_.size() - at))
        return;
    // Catches shownBytes_ up to the bytes decoded so far, before this unit's bytes are marked.
    shownBytes_.insert(shownBytes_.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(shownBytes_.size()),
                       bytes_.end());
    for (std::size_t i = at; i < bytes_.size(); ++i)
        if (digits[2 * (i - at)] == '?')
            shownBytes_[i] = '?';
}

} // namespace hexquill::dump
