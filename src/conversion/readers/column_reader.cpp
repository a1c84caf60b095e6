#include "conversion/readers/column_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "conversion/readers/column_agreement.h"
#include "conversion/readers/hex_pairs.h"
#include "conversion/readers/line_checks.h"

namespace hexquill::dump {

namespace {

bool printable(std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

std::uint64_t eightAt(const unsigned char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

bool anyAbove7F(std::string_view text)
{
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8)
        high |= eightAt(at + i);
    for (; i < text.size(); ++i)
        high |= at[i];
    return (high & 0x8080808080808080u) != 0;
}

// Whether text holds mark at the given place; marks are a few bytes long.
bool startsWithAt(std::string_view text, std::size_t at, std::string_view mark)
{
    if (text.size() - at < mark.size())
        return false;
    for (std::size_t i = 0; i < mark.size(); ++i)
        if (text[at + i] != mark[i])
            return false;
    return true;
}

// Whether every character of a column that marks hidden bytes with '.' or
// pwntools' middle dot and may put a separator between groups agrees with
// its byte.
bool agreesWithMarks(std::span<const std::uint8_t> bytes, std::string_view ascii, std::string_view separator)
{
    const auto* text = reinterpret_cast<const unsigned char*>(ascii.data());
    const std::size_t size = ascii.size();
    std::size_t at = 0, index = 0;
    while (at < size && index < bytes.size()) {
        const unsigned char c = text[at];
        if (!separator.empty() && c == static_cast<unsigned char>(separator.front()) &&
            startsWithAt(ascii, at, separator)) {
            at += separator.size();
            continue;
        }
        const std::uint8_t byte = bytes[index++];
        if (printable(byte)) {
            if (c != byte)
                return false;
            ++at;
        } else if (c == '.') {
            ++at;
        } else if (c == 0xC2 && at + 1 < size && text[at + 1] == 0xB7) {
            at += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::string_view stripDelimiters(std::string_view ascii, const AsciiStyle& style)
{
    if (!style.open.empty() && ascii.starts_with(style.open))
        ascii.remove_prefix(style.open.size());
    if (!style.close.empty() && ascii.ends_with(style.close))
        ascii.remove_suffix(style.close.size());
    return ascii;
}

} // namespace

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
    if (line.starts_with("[0x"))
        return "[0x...]> prompts";
    std::size_t end = 0;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    return std::string(line.substr(0, end)) + " prompts";
}

bool looksLikeDumpWord(std::string_view word)
{
    if (word.starts_with("0x") || word.starts_with("0X"))
        return true;
    std::size_t run = 0;
    while (run < word.size() && hexValue(word[run]) >= 0)
        ++run;
    return run >= 4;
}

LineStart addressFirst(std::string_view text, std::string_view prefix, std::string_view suffix, std::size_t minDigits,
                       std::size_t maxDigits, std::uint8_t bases)
{
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    LineStart start;
    if (!looksLikeDumpWord(word))
        return start;
    start.kind = LineKind::Foreign;
    if (!word.starts_with(prefix) || !word.ends_with(suffix) || word.size() < prefix.size() + suffix.size())
        return start;
    const std::string_view digits = word.substr(prefix.size(), word.size() - prefix.size() - suffix.size());
    if (digits.size() < minDigits || digits.size() > maxDigits || !allHex(digits))
        return start;
    start.address = {digits, bases};
    start.rest = trim(text.substr(end));
    start.kind = start.rest.empty() ? LineKind::LengthLine : LineKind::Data;
    return start;
}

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
    if (digits.find('`') != std::string_view::npos) {
        plain.assign(digits);
        std::erase(plain, '`');
        digits = plain;
    }
    appendHexPairs(digits, out);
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
    const AsciiStyle style = asciiStyle();
    if (agreesWithMarks(bytes, ascii, style.separator))
        return {};
    std::size_t index = 0;
    for (std::size_t at = 0; at < ascii.size() && index < bytes.size();) {
        if (!style.separator.empty() && ascii.substr(at).starts_with(style.separator)) {
            at += style.separator.size();
            continue;
        }
        const std::size_t length = std::min(utf8Length(static_cast<unsigned char>(ascii[at])), ascii.size() - at);
        const std::string_view shown = ascii.substr(at, length);
        at += length;
        const std::uint8_t byte = bytes[index++];
        const bool marksHidden = shown == "." || shown == "\xC2\xB7"; // '.' or pwntools' middle dot
        const bool agrees = printable(byte) ? (shown.size() == 1 && static_cast<std::uint8_t>(shown[0]) == byte) : marksHidden;
        if (!agrees) {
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

bool ColumnReader::readByShape(std::string_view text, std::uint64_t number)
{
    const LineShape& shape = shape_;
    // Between marks, the characters may take more bytes than one a byte
    // (pwntools' '·'): only the part before them must be as long.
    const bool marked = shape.closeLength != 0;
    if (!shape.valid || (marked ? text.size() < shape.asciiAt + shape.closeLength : text.size() != shape.text.size()))
        return false;
    const auto* line = reinterpret_cast<const unsigned char*>(text.data());
    const auto* model = reinterpret_cast<const unsigned char*>(shape.text.data());
    const auto* literal = reinterpret_cast<const unsigned char*>(shape.literal.data());
    // Eight characters at a time: those outside the hex digits must be the shape's.
    std::uint64_t differs = 0;
    std::size_t at = 0;
    for (; at + 8 <= shape.asciiAt; at += 8)
        differs |= (eightAt(line + at) ^ eightAt(model + at)) & eightAt(literal + at);
    for (; at < shape.asciiAt; ++at)
        differs |= (line[at] ^ model[at]) & literal[at];
    for (const std::uint16_t at : shape.labelDigits)
        differs |= line[at] < '0' || line[at] > '9';
    if (differs != 0)
        return false;
    const std::string_view address = text.substr(shape.addressAt, shape.addressLength);
    // The address's value, and whether it is hex digits at all.
    std::uint64_t value = 0;
    int addressNotHex = 0;
    for (const char c : address) {
        const int digit = hexValue(c);
        addressNotHex |= digit;
        value = value << 4 | static_cast<unsigned>(digit & 15);
    }
    if (addressNotHex < 0 || !plainLine(address))
        return false;
    std::string_view ascii;
    if (shape.asciiAt < text.size()) {
        ascii = text.substr(shape.asciiAt);
        if (shape.closeLength != 0) {
            if (!ascii.ends_with(std::string_view(shape.text).substr(shape.text.size() - shape.closeLength)))
                return false;
            ascii.remove_suffix(shape.closeLength);
        }
        if (ascii.empty() || isBlank(ascii.front()))
            return false;
        if (!shape.openMark) {
            // The count of characters cut the line: keep it one a byte.
            if (anyAbove7F(ascii))
                return false;
            if (columnStartsWithUnit(ascii))
                return false;
        }
    }
    const std::size_t count = shape.nibbles.size() / 2;
    bytes_.resize(count);
    // Plain pointers: a store of a byte may alias anything, which would
    // otherwise reload every member on each byte.
    const std::uint16_t* nibbles = shape.nibbles.data();
    const signed char* values = detail::kHexValues.data();
    std::uint8_t* out = bytes_.data();
    int notHex = 0;
    if (shape.adjacentPairs) {
        const std::uint16_t* pairs = kPairValues.data();
        unsigned notPair = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* pair = line + nibbles[2 * i];
            const unsigned value = pairs[pair[0] | pair[1] << 8];
            notPair |= value;
            out[i] = static_cast<std::uint8_t>(value);
        }
        notHex = -static_cast<int>(notPair >> 8);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const int high = values[line[nibbles[2 * i]]];
            const int low = values[line[nibbles[2 * i + 1]]];
            notHex |= high | low;
            out[i] = static_cast<std::uint8_t>(high << 4 | low);
        }
    }
    if (notHex < 0)
        return false;
    ++dataLines_;
    if (track_.hexSettled() && address.size() <= 16)
        track_.addressedAt(number, value, bytes_);
    else
        track_.addressed(number, {address, shape.bases}, bytes_);
    if (!ascii.empty()) {
        const std::string problem = contradiction(bytes_, ascii);
        if (!problem.empty())
            track_.warn(number, problem);
    }
    return true;
}

bool ColumnReader::columnStartsWithUnit(std::string_view ascii) const
{
    if (hexValue(ascii.front()) < 0 && !ascii.starts_with("0x"))
        return false;
    std::size_t wordEnd = 0;
    while (wordEnd < ascii.size() && !isBlank(ascii[wordEnd]))
        ++wordEnd;
    return unitBytes(ascii.substr(0, wordEnd)) != 0;
}

bool ColumnReader::unitsAsShape(std::string_view text, std::size_t units) const
{
    const LineShape& shape = shape_;
    const std::size_t count = shape.nibbles.size() / 2;
    if (!shape.valid || units != shape.units || text.size() < shape.asciiAt || bytes_.size() != count)
        return false;
    const auto* line = reinterpret_cast<const unsigned char*>(text.data());
    if (layoutDiffersReference(line, reinterpret_cast<const unsigned char*>(shape.text.data()),
                               reinterpret_cast<const unsigned char*>(shape.literal.data()), shape.asciiAt) ||
        !allHex(text.substr(shape.addressAt, shape.addressLength)))
        return false;
    for (const std::uint16_t at : shape.labelDigits)
        if (text[at] < '0' || text[at] > '9')
            return false;
    std::vector<std::uint8_t> decoded(count);
    return gatherHexBytesReference(line, shape.nibbles.data(), count, decoded.data()) && decoded == bytes_;
}

void ColumnReader::keepShape(std::string_view text, const LineStart& begin, std::size_t units, std::string_view ascii)
{
    LineShape& shape = shape_;
    shape.valid = false;
    const auto inside = [text](std::string_view part) {
        return part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size();
    };
    const std::string_view close = asciiStyle().close;
    const std::size_t asciiEnd = text.size() - (ascii.empty() ? 0 : close.size());
    if (units == 0 || text.size() > 0xFFFF || !inside(begin.address.digits) || !inside(begin.rest) ||
        (!ascii.empty() && (!inside(ascii) || ascii.data() + ascii.size() != text.data() + asciiEnd ||
                            !text.ends_with(close))))
        return;
    // Characters of several bytes make lines of one layout differ in length,
    // which only marks around the characters make up for.
    if (close.empty() && std::any_of(ascii.begin(), ascii.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return;
    shape.closeLength = ascii.empty() ? 0 : close.size();
    shape.openMark = !asciiStyle().open.empty();
    shape.separator.assign(asciiStyle().separator);
    shape.text.assign(text);
    shape.literal.assign(text.size(), '\xFF');
    shape.addressAt = static_cast<std::size_t>(begin.address.digits.data() - text.data());
    shape.addressLength = begin.address.digits.size();
    shape.bases = begin.address.bases;
    for (std::size_t i = 0; i < shape.addressLength; ++i)
        shape.literal[shape.addressAt + i] = '\0';
    const std::size_t restAt = static_cast<std::size_t>(begin.rest.data() - text.data());
    shape.labelDigits.clear();
    for (std::size_t i = shape.addressAt + shape.addressLength; i < restAt; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            shape.literal[i] = '\0';
            shape.labelDigits.push_back(static_cast<std::uint16_t>(i));
        }
    }
    // Where each byte's digits stand: decode a copy of each unit whose pairs
    // are numbered 0, 1, 2, ... and see where each number lands.
    shape.nibbles.clear();
    std::vector<std::uint8_t>& order = unitOrder_;
    std::string& numbered = numberedUnit_;
    std::vector<std::uint16_t>& pairs = digitPlaces_;
    for (std::size_t u = 0; u < units; ++u) {
        const Token& word = words_[u];
        const std::size_t at = restAt + word.at;
        const bool prefixed = word.text.starts_with("0x");
        if (word.text.find('?') != std::string_view::npos)
            return;
        numbered.assign(word.text);
        pairs.clear();
        for (std::size_t i = prefixed ? 2 : 0; i < numbered.size(); ++i) {
            if (hexValue(numbered[i]) < 0)
                continue;
            pairs.push_back(static_cast<std::uint16_t>(at + i));
        }
        if (pairs.size() % 2 != 0 || pairs.size() / 2 > 256)
            return;
        for (std::size_t pair = 0; pair < pairs.size() / 2; ++pair) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            numbered[pairs[2 * pair] - at] = kDigits[pair >> 4];
            numbered[pairs[2 * pair + 1] - at] = kDigits[pair & 15];
            shape.literal[pairs[2 * pair]] = '\0';
            shape.literal[pairs[2 * pair + 1]] = '\0';
        }
        order.clear();
        decodeUnit(numbered, 0, order);
        if (order.size() != pairs.size() / 2)
            return;
        for (const std::uint8_t pair : order) {
            if (pair >= pairs.size() / 2)
                return;
            shape.nibbles.push_back(pairs[2 * pair]);
            shape.nibbles.push_back(pairs[2 * pair + 1]);
        }
    }
    shape.adjacentPairs = true;
    for (std::size_t i = 0; i < shape.nibbles.size(); i += 2)
        shape.adjacentPairs &= shape.nibbles[i + 1] == shape.nibbles[i] + 1;
    shape.asciiAt = ascii.empty() ? text.size() : static_cast<std::size_t>(ascii.data() - text.data());
    const std::size_t blocks = (shape.asciiAt + 15) / 16 * 16;
    shape.blockText.assign(text.substr(0, shape.asciiAt));
    shape.blockText.resize(blocks, '\0');
    shape.blockLiteral.assign(shape.literal, 0, shape.asciiAt);
    shape.blockLiteral.resize(blocks, '\0');
    const std::size_t count = shape.nibbles.size() / 2;
    shape.blockLabels.clear();
    if (!shape.labelDigits.empty()) {
        shape.blockLabels.assign((shape.labelDigits.back() / 16 + 1) * 16, '\0');
        for (const std::uint16_t at : shape.labelDigits)
            shape.blockLabels[at] = '\xFF';
    }
    shape.units = units;
    const auto markWord = [](std::string_view mark, std::uint32_t& word, std::uint32_t& mask) {
        word = mask = 0;
        if (mark.empty() || mark.size() > 4)
            return;
        for (std::size_t i = 0; i < mark.size(); ++i) {
            word |= static_cast<std::uint32_t>(static_cast<unsigned char>(mark[i])) << (8 * i);
            mask |= 0xFFu << (8 * i);
        }
    };
    const std::string closeAndEnd = std::string(close) + '\n';
    markWord(shape.closeLength != 0 ? std::string_view(closeAndEnd) : std::string_view(), shape.closeWord, shape.closeMask);
    shape.dotted = planDottedColumn(ascii, shape.separator, count);
    shape.gather = planDigitGather(shape.nibbles);
    shape.reach = std::max({blocks, shape.blockLabels.size(), shape.addressAt + 16, text.size() + 1,
                            shape.asciiAt + count + 4, shape.gather.reach});
    // Room for the reads past a dotted column.
    if (!shape.dotted.groups.empty())
        shape.reach = std::max(shape.reach, shape.asciiAt + shape.dotted.longest + 16);
    shape.valid = true;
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
    if (kernels().shortcuts && readByShape(text, number))
        return;
    if (isPromptLine(text)) {
        track_.passOver(number, promptKind(text));
        return;
    }
    if (text == "*") {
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
        if (unknownLine_ == 0) {
            unknownLine_ = number;
            unknownText_.assign(text);
        }
        return;
    }
    case LineKind::Foreign:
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
    pendingCut_.clear();
    if (!columnFollows || !column_.known || !cutAtColumnPlace(text, untrimmed, begin, number, units, ascii))
        cutByWords(text, untrimmed, begin, number, units, ascii);
    ++dataLines_;
    if (!pendingCut_.empty())
        maybeCutShort(number, std::move(pendingCut_));
    accept(number, begin.address, std::span(words_).first(units), ascii);
    const bool alike = unitsAsShape(text, units);
    if (alike)
        std::swap(spare_, shape_);
    spareAlike_ = alike;
    keepShape(text, begin, units, ascii);
}

void ColumnReader::cutByWords(std::string_view text, std::string_view untrimmed, const LineStart& begin, std::uint64_t number, std::size_t& units,
                              std::string_view& ascii)
{
    splitWords(begin.rest, words_);
    units = 0;
    wordBytes_.clear();
    for (const std::size_t most = maxUnits(); units < words_.size() && units < most; ++units) {
        const std::size_t bytes = unitBytes(words_[units].text);
        if (bytes == 0)
            break;
        wordBytes_.push_back(bytes);
    }
    if (units == 0)
        notThisFormat(number, text);
    const AsciiStyle style = asciiStyle();
    const std::size_t restAt = static_cast<std::size_t>(begin.rest.data() - text.data());
    const auto gapBefore = [this](std::size_t k) {
        return words_[k].at - (words_[k - 1].at + words_[k - 1].text.size());
    };
    // The words from k on with the blanks the line ends with, which are the
    // column's when no editor cut or added any.
    const auto withTail = [&](std::size_t k) {
        const char* from = begin.rest.data() + words_[k].at;
        std::string_view column(from, static_cast<std::size_t>(untrimmed.data() + untrimmed.size() - from));
        while (!column.empty() && isBlank(column.back()) && column.back() != ' ')
            column.remove_suffix(1);
        return column;
    };
    if (units < words_.size()) {
        if (!style.present)
            notThisFormat(number, text);
        if (!style.open.empty()) {
            if (!words_[units].text.starts_with(style.open))
                notThisFormat(number, text);
            ascii = stripDelimiters(begin.rest.substr(words_[units].at), style);
        } else {
            // The ASCII column has one character per byte: of the ways to
            // cut the words, take the one where the counts agree, so that a
            // column that itself looks like hex is not read as bytes.
            std::vector<std::size_t>& bytesBefore = bytesBefore_;
            bytesBefore.assign(units + 1, 0);
            for (std::size_t i = 0; i < units; ++i)
                bytesBefore[i + 1] = bytesBefore[i] + wordBytes_[i];
            // No cut at all: the words after the bytes are no column of
            // this format's characters.
            std::size_t chosen = 0;
            std::size_t leadingBlanks = 0;
            std::string_view whole;
            for (std::size_t k = units; k >= 1; --k) {
                const std::string_view rest = begin.rest.substr(words_[k].at);
                const std::size_t shown = asciiCharacters(rest);
                if (shown < bytesBefore[k] && asciiCharacters(withTail(k)) == bytesBefore[k]) {
                    chosen = k;
                    whole = withTail(k);
                    break;
                }
                if (shown == bytesBefore[k]) {
                    chosen = k;
                    break;
                }
                if (shown < bytesBefore[k]) {
                    // Blanks shown first or last in the column blend into the
                    // gap before it or are cut by an editor.
                    // Words may be values in either byte order (xxd -e).
                    const std::size_t missing = bytesBefore[k] - shown;
                    bool fits = false;
                    for (const bool reversed : {false, true}) {
                        std::vector<std::uint8_t> raw;
                        for (std::size_t i = 0; i < k; ++i) {
                            if (reversed)
                                appendValue(words_[i].text, Endian::Little, raw);
                            else
                                appendHexPairs(words_[i].text, raw);
                        }
                        if (raw.size() != bytesBefore[k])
                            continue;
                        std::size_t leading = 0, trailing = 0;
                        while (leading < raw.size() && raw[leading] == 0x20)
                            ++leading;
                        while (trailing < raw.size() && raw[raw.size() - 1 - trailing] == 0x20)
                            ++trailing;
                        if (leading + trailing < missing)
                            continue;
                        fits = true;
                        leadingBlanks = std::min(leading, missing);
                        for (std::size_t lead = 0; lead <= std::min(leading, missing); ++lead) {
                            if (missing - lead > trailing)
                                continue;
                            asciiText_.assign(lead, ' ');
                            asciiText_.append(rest);
                            if (contradiction(std::span(raw).first(lead + shown), asciiText_).empty()) {
                                leadingBlanks = lead;
                                break;
                            }
                        }
                        break;
                    }
                    if (!fits)
                        continue;
                    chosen = k;
                    break;
                }
            }
            if (chosen == 0) {
                // A last word of hex digits too short for a unit, as close
                // to the units as the first two stand to each other, is a
                // unit cut in two.
                if (units + 1 == words_.size() && units >= 2 && allHex(words_[units].text) &&
                    gapBefore(units) <= gapBefore(1))
                    cutShort(number, "it ends in " + quoteText(words_[units].text) + ", part of a unit");
                notThisFormat(number, text);
            }
            units = chosen;
            ascii = whole.empty() ? begin.rest.substr(words_[units].at) : whole;
            learnColumnPlace(text, begin, restAt + words_[units].at - leadingBlanks);
            if (leadingBlanks != 0) {
                asciiText_.assign(leadingBlanks, ' ');
                asciiText_.append(ascii);
                ascii = asciiText_;
            }
        }
    } else if (style.present && style.open.empty()) {
        // Every word looks like a unit, but the last ones may be a column of
        // characters that are all hex digits ("cafe"): their count tells, if
        // the column then shows those bytes or stands apart from them by a
        // wider gap than the units leave between them. A line without a
        // column whose last bytes merely look like one ("55 8b ec") keeps all
        // its bytes.
        // A column the tool pads to its place stands apart from the units
        // by a wider gap than theirs; blanks it ends with may be cut.
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < units; ++i)
            bytes += wordBytes_[i];
        for (std::size_t k = units; k-- > 1;) {
            bytes -= wordBytes_[k];
            std::string_view rest = begin.rest.substr(words_[k].at);
            if (asciiCharacters(withTail(k)) == bytes)
                rest = withTail(k);
            const std::size_t characters = asciiCharacters(rest);
            if (characters > bytes)
                break;
            std::size_t widestBefore = 0;
            for (std::size_t i = 1; i < k; ++i)
                widestBefore = std::max(widestBefore, gapBefore(i));
            const bool apart = gapBefore(k) > widestBefore && (k >= 2 || gapBefore(k) >= 2);
            std::vector<std::uint8_t> shown;
            for (std::size_t i = 0; i < k; ++i)
                decodeUnit(words_[i].text, number, shown);
            std::size_t lead = 0;
            if (characters < bytes) {
                // The missing characters are blanks the column starts with,
                // inside the gap, or ends with, cut.
                const std::size_t missing = bytes - characters;
                const auto blanks = [&shown](std::size_t from, std::size_t to) {
                    return std::all_of(shown.begin() + static_cast<std::ptrdiff_t>(from),
                                       shown.begin() + static_cast<std::ptrdiff_t>(to),
                                       [](std::uint8_t b) { return b == 0x20; });
                };
                // Groups may be values in either byte order (xxd -e).
                std::vector<std::uint8_t> reversed;
                for (std::size_t i = 0; i < k; ++i)
                    appendValue(words_[i].text, Endian::Little, reversed);
                bool fits = false;
                for (int order = 0; order < 2 && !fits; ++order) {
                    if (order == 1) {
                        if (reversed.size() != shown.size())
                            break;
                        shown = reversed;
                    }
                    for (lead = 0; apart && lead <= missing && lead < gapBefore(k); ++lead) {
                        if (blanks(0, lead) && blanks(lead + characters, bytes) &&
                            contradiction(std::span(shown).subspan(lead, characters), rest).empty()) {
                            fits = true;
                            break;
                        }
                    }
                }
                if (!fits)
                    continue;
            } else if (!apart && !contradiction(shown, rest).empty()) {
                break;
            }
            units = k;
            ascii = rest;
            learnColumnPlace(text, begin, restAt + words_[k].at - lead);
            if (lead != 0) {
                asciiText_.assign(lead, ' ');
                asciiText_.append(rest);
                ascii = asciiText_;
            }
            break;
        }
    }
}

void ColumnReader::cutShort(std::uint64_t line, std::string_view what)
{
    throw DumpError(line, "the last line looks cut short: " + std::string(what) +
                              "; copy the dump again up to its end");
}

void ColumnReader::checkValueWidths(std::uint64_t line, std::span<const Token> units)
{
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
    if (cutShortLine_ != 0 && dataLines_ == cutShortAfter_)
        cutShort(cutShortLine_, cutShortWhat_);
    FormatReader::finish(lastLine);
}

void ColumnReader::learnColumnPlace(std::string_view text, const LineStart& begin, std::size_t columnAt)
{
    const std::size_t restAt = static_cast<std::size_t>(begin.rest.data() - text.data());
    std::size_t addressEnd = restAt;
    while (addressEnd > 0 && isBlank(text[addressEnd - 1]))
        --addressEnd;
    column_.known = true;
    column_.fromAddressEnd = columnAt - addressEnd;
    column_.separator.assign(text.substr(addressEnd, restAt - addressEnd));
    column_.prefixedUnits = words_.front().text.starts_with("0x");
}

bool ColumnReader::cutAtColumnPlace(std::string_view text, std::string_view untrimmed, const LineStart& begin,
                                    std::uint64_t number, std::size_t& units, std::string_view& ascii)
{
    const std::size_t restAt = static_cast<std::size_t>(begin.rest.data() - text.data());
    std::size_t addressEnd = restAt;
    while (addressEnd > 0 && isBlank(text[addressEnd - 1]))
        --addressEnd;
    const std::string_view separator = text.substr(addressEnd, restAt - addressEnd);
    std::size_t at = addressEnd + column_.fromAddressEnd;
    // A tab pasted in place of the blanks after the address moves the line.
    if (separator != column_.separator && separator.find('\t') != std::string_view::npos) {
        if (column_.fromAddressEnd < column_.separator.size())
            return false;
        at = restAt + column_.fromAddressEnd - column_.separator.size();
    }
    if (at <= restAt || (at <= text.size() && !isBlank(text[at - 1])))
        return false;
    const std::size_t unitsEnd = std::min(at, text.size());
    splitWords(text.substr(restAt, unitsEnd - restAt), words_);
    if (words_.empty() || words_.size() > maxUnits() ||
        words_.front().text.starts_with("0x") != column_.prefixedUnits)
        return false;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::size_t unit = unitBytes(words_[i].text);
        if (unit == 0) {
            // Hex digits too few for a unit, last in a line that ends before
            // the column, and as close to the units as they stand to each
            // other (or alone): a unit cut in two.
            const auto gap = [this](std::size_t k) { return words_[k].at - (words_[k - 1].at + words_[k - 1].text.size()); };
            if (i + 1 == words_.size() && unitsEnd == text.size() && allHex(words_[i].text) &&
                (i == 0 || gap(i) <= (i == 1 ? 1 : gap(1))))
                cutShort(number, "it ends in " + quoteText(words_[i].text) + ", part of a unit");
            return false;
        }
        bytes += unit;
    }
    std::string_view column;
    if (at < untrimmed.size()) {
        column = untrimmed.substr(at);
        while (!column.empty() && isBlank(column.back()) && column.back() != ' ')
            column.remove_suffix(1);
    }
    const std::size_t characters = asciiCharacters(column);
    if (characters > bytes) {
        // Blanks added after the column.
        std::size_t end = 0;
        for (std::size_t shown = 0; shown < bytes && end < column.size(); ++shown)
            end += utf8Length(static_cast<unsigned char>(column[end]));
        if (end > column.size() || trim(column.substr(end)).size() != 0)
            return false;
        column = column.substr(0, end);
    } else if (characters < bytes) {
        // An editor may cut the blanks a column ends with; anything else
        // missing is a line cut short.
        bytes_.clear();
        for (const Token& word : words_)
            decodeUnit(word.text, number, bytes_);
        if (!std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(std::min(characters, bytes_.size())),
                         bytes_.end(), [](std::uint8_t b) { return b == 0x20; }))
            pendingCut_ = column.empty() ? "it ends before its ASCII column"
                                         : "its ASCII column shows " + std::to_string(characters) + " of its " +
                                               std::to_string(bytes) + " bytes";
    }
    units = words_.size();
    ascii = column;
    return true;
}

void ColumnReader::hold(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii)
{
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
    bytes_.clear();
    shownBytes_.clear();
    for (const Token& unit : units) {
        const std::size_t at = bytes_.size();
        decodeUnit(unit.text, line, bytes_);
        if (unit.text.find('?') != std::string_view::npos && !ascii.empty())
            showUnreadable(unit.text, at);
    }
    track_.addressed(line, address, bytes_);
    if (!shownBytes_.empty())
        shownBytes_.insert(shownBytes_.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(shownBytes_.size()),
                           bytes_.end());
    if (!ascii.empty()) {
        const std::string problem = contradiction(bytes_, ascii);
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
    shownBytes_.insert(shownBytes_.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(shownBytes_.size()),
                       bytes_.end());
    for (std::size_t i = at; i < bytes_.size(); ++i)
        if (digits[2 * (i - at)] == '?')
            shownBytes_[i] = '?';
}

} // namespace hexquill::dump
