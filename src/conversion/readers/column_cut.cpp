// Cutting a line the long way into its units and its ASCII column.
#include <algorithm>

#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

std::string_view stripDelimiters(std::string_view ascii, const AsciiStyle& style)
{
    if (!style.open.empty() && ascii.starts_with(style.open))
        ascii.remove_prefix(style.open.size());
    if (!style.close.empty() && ascii.ends_with(style.close))
        ascii.remove_suffix(style.close.size());
    return ascii;
}

} // namespace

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

} // namespace hexquill::dump
