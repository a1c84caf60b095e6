// The layout of the last line read the long way (LineShape), and the reading
// of one line by it: a line of the same length with the same characters
// outside its hex digits is cut the same way, so its bytes are taken from the
// same places. Many such lines at once: column_lines.cpp.
#include <algorithm>
#include <cstring>

#include "conversion/readers/column_agreement.h"
#include "conversion/readers/column_reader.h"
#include "conversion/readers/line_checks.h"

namespace hexquill::dump {

namespace {

// Copies eight bytes into a word with memcpy, so the read may start at any address.
std::uint64_t eightAt(const unsigned char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// ORs every byte of the text together and tests the top bit of each byte lane; eight bytes go at a
// time, then the rest one by one. Any byte of 0x80 or more, as every byte of a multi-byte UTF-8
// character is, sets a top bit.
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

} // namespace

bool ColumnReader::laidOutAs(const unsigned char* line, const LineShape& shape)
{
    // The line must match the kept shape outside the places its digits vary, up to where the ASCII
    // column starts; in addition, each place that held a decimal digit after the address must hold
    // one again.
    if (layoutDiffersReference(line, reinterpret_cast<const unsigned char*>(shape.text.data()),
                               reinterpret_cast<const unsigned char*>(shape.literal.data()), shape.asciiAt))
        return false;
    bool decimal = true;
    for (const std::uint16_t at : shape.labelDigits)
        decimal &= line[at] >= '0' && line[at] <= '9';
    return decimal;
}

bool ColumnReader::readByShape(std::string_view text, std::uint64_t number)
{
    const LineShape& shape = shape_;
    // Between marks, the characters may take more bytes than one a byte
    // (pwntools' '·'): only the part before them must be as long.
    const bool marked = shape.closeLength != 0;
    // With a closing mark, the line need only reach past the column start by the mark's length;
    // without one, it must be exactly as long as the kept line, so a line of 77 characters fails
    // against a shape of 76.
    if (!shape.valid || (marked ? text.size() < shape.asciiAt + shape.closeLength : text.size() != shape.text.size()))
        return false;
    const auto* line = reinterpret_cast<const unsigned char*>(text.data());
    if (!laidOutAs(line, shape))
        return false;
    const std::string_view address = text.substr(shape.addressAt, shape.addressLength);
    // The address's value, and whether it is hex digits at all.
    std::uint64_t value = 0;
    // Digits are ORed together, so one negative result from hexValue leaves addressNotHex
    // negative; the value builds four bits at a time, so "1f" gives 0x1f.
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
            // The column must end with the same closing mark the kept line ended with, and the
            // mark is dropped before the column is compared.
            if (!ascii.ends_with(std::string_view(shape.text).substr(shape.text.size() - shape.closeLength)))
                return false;
            ascii.remove_suffix(shape.closeLength);
        }
        // An empty column, or one starting with a blank, means the line is cut differently from
        // the kept one.
        if (ascii.empty() || isBlank(ascii.front()))
            return false;
        // Without an opening mark, a multi-byte character or a column that starts like a unit
        // could shift where the column really begins, so such lines are rejected.
        if (!shape.openMark) {
            // The count of characters cut the line: keep it one a byte.
            if (anyAbove7F(ascii))
                return false;
            if (columnStartsWithUnit(ascii))
                return false;
        }
    }
    // The shape holds two digit places per byte.
    const std::size_t count = shape.nibbles.size() / 2;
    bytes_.resize(count);
    if (!gatherHexBytesReference(line, shape.nibbles.data(), count, bytes_.data()))
        return false;
    // Lines are counted, and their bytes handed on, only after the digits are gathered.
    ++dataLines_;
    // Sixteen hex digits at most fit in the 64-bit value; longer addresses go as text with their
    // bases.
    if (track_.hexSettled() && address.size() <= 16)
        track_.addressedAt(number, value, bytes_);
    else
        track_.addressed(number, {address, shape.bases}, bytes_);
    if (!ascii.empty()) {
        // A column that disagrees with the bytes only raises a warning; the line still counts as
        // read.
        const std::string problem = contradiction(bytes_, ascii);
        if (!problem.empty())
            track_.warn(number, problem);
    }
    return true;
}

bool ColumnReader::columnStartsWithUnit(std::string_view ascii) const
{
    // The column's first word is tried as a unit only if it starts with a hex digit or "0x".
    if (hexValue(ascii.front()) < 0 && !ascii.starts_with("0x"))
        return false;
    std::size_t wordEnd = 0;
    while (wordEnd < ascii.size() && !isBlank(ascii[wordEnd]))
        ++wordEnd;
    return unitBytes(ascii.substr(0, wordEnd)) != 0;
}

// Answers whether the shape, applied to this line, gives exactly the bytes already in bytes_ for
// the same unit count; bytes_ must hold this line's bytes beforehand.
bool ColumnReader::unitsAsShape(std::string_view text, std::size_t units) const
{
    const LineShape& shape = shape_;
    const std::size_t count = shape.nibbles.size() / 2;
    if (!shape.valid || units != shape.units || text.size() < shape.asciiAt || bytes_.size() != count)
        return false;
    const auto* line = reinterpret_cast<const unsigned char*>(text.data());
    if (!laidOutAs(line, shape) || !allHex(text.substr(shape.addressAt, shape.addressLength)))
        return false;
    std::vector<std::uint8_t> decoded(count);
    return gatherHexBytesReference(line, shape.nibbles.data(), count, decoded.data()) && decoded == bytes_;
}

void ColumnReader::keepShape(std::string_view text, const LineStart& begin, std::size_t units, std::string_view ascii)
{
    LineShape& shape = shape_;
    // Cleared first, so every early return leaves no shape in use.
    shape.valid = false;
    const auto inside = [text](std::string_view part) {
        return part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size();
    };
    const std::string_view close = asciiStyle().close;
    const std::size_t asciiEnd = text.size() - (ascii.empty() ? 0 : close.size());
    // Places are stored as 16-bit numbers, hence the 0xFFFF limit; the column must run to the line
    // end, directly before the closing mark.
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
    // 0xFF marks a character that must repeat exactly; '\0' marks the places where the address,
    // label and unit digits may vary.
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
        // A unit containing '?' is not kept as a shape.
        if (word.text.find('?') != std::string_view::npos)
            return;
        numbered.assign(word.text);
        pairs.clear();
        for (std::size_t i = prefixed ? 2 : 0; i < numbered.size(); ++i) {
            if (hexValue(numbered[i]) < 0)
                continue;
            pairs.push_back(static_cast<std::uint16_t>(at + i));
        }
        // Pairs are numbered with two hex digits, so a unit may have at most 256 pairs, and its
        // digit count must be even.
        if (pairs.size() % 2 != 0 || pairs.size() / 2 > 256)
            return;
        for (std::size_t pair = 0; pair < pairs.size() / 2; ++pair) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            // For example, a unit of four pairs becomes "00010203"; if decodeUnit returns 03 02 01
            // 00, the first byte's digits are taken from the places of pair 3.
            numbered[pairs[2 * pair] - at] = kDigits[pair >> 4];
            numbered[pairs[2 * pair + 1] - at] = kDigits[pair & 15];
            shape.literal[pairs[2 * pair]] = '\0';
            shape.literal[pairs[2 * pair + 1]] = '\0';
        }
        order.clear();
        decodeUnit(numbered, 0, order);
        // Decoding must give one byte per pair, and every byte must be the number of a real pair.
        if (order.size() != pairs.size() / 2)
            return;
        for (const std::uint8_t pair : order) {
            if (pair >= pairs.size() / 2)
                return;
            shape.nibbles.push_back(pairs[2 * pair]);
            shape.nibbles.push_back(pairs[2 * pair + 1]);
        }
    }
    shape.asciiAt = ascii.empty() ? text.size() : static_cast<std::size_t>(ascii.data() - text.data());
    // Rounded up to whole 16-byte blocks, so 58 becomes 64; the padding in the block copies is
    // '\0'.
    const std::size_t blocks = (shape.asciiAt + 15) / 16 * 16;
    shape.blockText.assign(text.substr(0, shape.asciiAt));
    shape.blockText.resize(blocks, '\0');
    shape.blockLiteral.assign(shape.literal, 0, shape.asciiAt);
    shape.blockLiteral.resize(blocks, '\0');
    const std::size_t count = shape.nibbles.size() / 2;
    shape.blockLabels.clear();
    if (!shape.labelDigits.empty()) {
        // Sized to cover the last label digit in whole blocks, with 0xFF at each label place.
        shape.blockLabels.assign((shape.labelDigits.back() / 16 + 1) * 16, '\0');
        for (const std::uint16_t at : shape.labelDigits)
            shape.blockLabels[at] = '\xFF';
    }
    shape.units = units;
    // Packs a mark of one to four characters into a word, first character in the lowest byte, with
    // a mask over its bytes; "|\n" gives 0x0A7C under mask 0xFFFF, while a longer or empty mark
    // leaves both zero.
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
    // The largest extent any planned read of the line uses, taken over each part of the shape.
    shape.reach = std::max({blocks, shape.blockLabels.size(), shape.addressAt + 16, text.size() + 1,
                            shape.asciiAt + count + 4, shape.gather.reach});
    // Room for the reads past a dotted column.
    if (!shape.dotted.groups.empty())
        shape.reach = std::max(shape.reach, shape.asciiAt + shape.dotted.longest + 16);
    // Set only here, after every field has been filled.
    shape.valid = true;
}

} // namespace hexquill::dump
