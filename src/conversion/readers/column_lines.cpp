// Reading a run of lines laid out alike in one call: each line is checked and
// decoded at the places its shape gives, straight into the block of bytes
// held back, and the run stops at the first line that needs more than that.
#include <array>
#include <cstring>

#include "column_agreement.h"
#include "column_reader.h"
#include "line_checks.h"

namespace hexquill::dump {

namespace {

// How pwntools shows a byte: itself when printable, else a middle dot (two
// bytes in UTF-8). The characters are read as two bytes, the first low, of
// which mask keeps those that count.
struct Shown {
    std::uint16_t characters;
    std::uint16_t mask;
    std::uint8_t length;
};

constexpr std::array<Shown, 256> kDotShown = [] {
    std::array<Shown, 256> shown{};
    for (std::size_t byte = 0; byte < shown.size(); ++byte) {
        if (byte >= 0x20 && byte < 0x7F)
            shown[byte] = {static_cast<std::uint16_t>(byte), 0x00FF, 1};
        else
            shown[byte] = {0xB7C2, 0xFFFF, 2};
    }
    return shown;
}();

unsigned twoAt(const unsigned char* at) { return static_cast<unsigned>(at[0] | at[1] << 8); }

// What gatherHexBytes() may write past a line's bytes.
constexpr std::size_t kGatherSlack = 8;

} // namespace

const unsigned char* ColumnReader::markedColumnEnd(const unsigned char* column, const std::uint8_t* bytes,
                                                   const unsigned char* limit) const
{
    const LineShape& shape = shape_;
    const std::size_t count = shape.nibbles.size() / 2;
    const auto* close = reinterpret_cast<const unsigned char*>(shape.text.data() + shape.text.size() - shape.closeLength);
    const auto closesAt = [&](const unsigned char* at) {
        return static_cast<std::size_t>(limit - at) > shape.closeLength && std::memcmp(at, close, shape.closeLength) == 0 &&
               at[shape.closeLength] == '\n';
    };
    // One character a byte (hexdump -C, od).
    if (closesAt(column + count) && columnAgrees(bytes, column, count))
        return column + count;
    if (shape.separator.empty())
        return nullptr;
    // Middle dots and marks between groups (pwntools); a column that shows
    // any byte otherwise is read the long way.
    const auto* separator = reinterpret_cast<const unsigned char*>(shape.separator.data());
    const std::size_t separatorLength = shape.separator.size();
    const unsigned char* at = column;
    unsigned differs = 0;
    for (std::size_t i = 0; i < count; ++i) {
        while (static_cast<std::size_t>(limit - at) >= separatorLength && *at == separator[0] &&
               std::memcmp(at, separator, separatorLength) == 0)
            at += separatorLength;
        if (limit - at < 2)
            return nullptr;
        const Shown shown = kDotShown[bytes[i]];
        differs |= (twoAt(at) ^ shown.characters) & shown.mask;
        at += shown.length;
    }
    return differs == 0 && closesAt(at) ? at : nullptr;
}

FormatReader::LinesRead ColumnReader::leadingLines(std::string_view text, std::uint64_t /*number*/)
{
    LinesRead read;
    const LineShape& shape = shape_;
    if (!shape.valid || shape.addressLength > 16)
        return read;
    const std::optional<std::uint64_t> following = track_.followingAddress();
    if (!following)
        return read;
    const std::size_t count = shape.nibbles.size() / 2;
    const std::size_t length = shape.text.size();
    const bool column = shape.asciiAt < length;
    const bool marked = shape.closeLength != 0;
    // A column that just follows the bytes shows one character a byte; one
    // between marks may show more only where a mark opens it.
    if ((column && !marked && length - shape.asciiAt != count) || (marked && !shape.openMark))
        return read;
    const auto* model = reinterpret_cast<const unsigned char*>(shape.blockText.data());
    const auto* literal = reinterpret_cast<const unsigned char*>(shape.blockLiteral.data());
    const std::size_t blocks = shape.blockText.size();
    const std::uint16_t* labels = shape.labelDigits.data();
    const std::size_t labelCount = shape.labelDigits.size();
    const auto* start = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const limit = start + text.size();
    const unsigned char* line = start;
    std::uint64_t address = *following;
    std::span<std::uint8_t> room = track_.room(count + kGatherSlack);
    std::size_t used = 0;
    while (static_cast<std::size_t>(limit - line) >= shape.reach) {
        if (room.size() - used < count + kGatherSlack) {
            track_.followed(used, count);
            used = 0;
            room = track_.room(count + kGatherSlack);
        }
        if (!marked && line[length] != '\n')
            break;
        if (layoutDiffers(line, model, literal, blocks))
            break;
        bool labelsDecimal = true;
        for (std::size_t i = 0; i < labelCount; ++i)
            labelsDecimal &= line[labels[i]] >= '0' && line[labels[i]] <= '9';
        if (!labelsDecimal)
            break;
        const unsigned char* addressText = line + shape.addressAt;
        if (!addressTextIs(addressText, shape.addressLength, address) ||
            !plainLine(std::string_view(reinterpret_cast<const char*>(addressText), shape.addressLength)))
            break;
        std::uint8_t* bytes = room.data() + used;
        if (!gatherHexBytes(line, shape.nibbles, shape.gather, bytes))
            break;
        std::size_t lineLength = length;
        if (column) {
            const unsigned char* ascii = line + shape.asciiAt;
            if (isBlank(static_cast<char>(*ascii)))
                break;
            if (marked) {
                const unsigned char* asciiEnd = markedColumnEnd(ascii, bytes, limit);
                if (asciiEnd == nullptr)
                    break;
                lineLength = static_cast<std::size_t>(asciiEnd - line) + shape.closeLength;
            } else if (isBlank(static_cast<char>(line[length - 1])) || !columnAgrees(bytes, ascii, count) ||
                       (hexValue(static_cast<char>(*ascii)) >= 0 &&
                        columnStartsWithUnit(std::string_view(reinterpret_cast<const char*>(ascii), count)))) {
                break;
            }
        }
        used += count;
        address += count;
        ++read.lines;
        line += lineLength + 1;
    }
    track_.followed(used, count);
    dataLines_ += read.lines;
    read.characters = static_cast<std::size_t>(line - start);
    return read;
}

} // namespace hexquill::dump
