// Reading a run of lines laid out alike in one call: each line is checked and
// decoded at the places its shape gives, straight into the block of bytes
// held back, and the run stops at the first line that needs more than that.
#include <array>
#include <cstdint>
#include <cstring>

#include "conversion/prefetch_ahead.h"
#include "conversion/readers/address_digits.h"
#include "conversion/readers/column_agreement.h"
#include "conversion/readers/column_reader.h"
#include "conversion/readers/line_checks.h"

namespace hexquill::dump {

namespace {

std::uint32_t fourAt(const unsigned char* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Room past a line's bytes: gatherHexBytes() may write 7 bytes there, and
// dottedColumnEndSsse3() reads 16 bytes from the line's first.
constexpr std::size_t kGatherSlack = 16;

} // namespace

template <bool Ssse3>
[[gnu::always_inline]] inline const unsigned char* ColumnReader::markedColumnEnd(const unsigned char* column,
                                                                              const std::uint8_t* bytes,
                                                                              const unsigned char* limit)
{
    const LineShape& shape = shape_;
    const std::size_t count = shape.nibbles.size() / 2;
    const auto closesAt = [&](const unsigned char* at) {
        return limit - at >= 4 && (fourAt(at) & shape.closeMask) == shape.closeWord;
    };
    // One character a byte (hexdump -C, od).
    if (closesAt(column + count) && columnAgrees(bytes, column, count))
        return column + count;
    const DottedColumn& dotted = shape.dotted;
    if (dotted.groups.empty())
        return nullptr;
    // Middle dots, and separators where the shape's line had them
    // (pwntools); a column that shows the bytes otherwise is read the long way.
    const unsigned char* end = nullptr;
#if HEXQUILL_VECTOR_KERNELS
    // The run's reach leaves room for the reads past the column.
    if (Ssse3 && dotted.fitsSsse3)
        end = dottedColumnEndSsse3(column, bytes, dotted);
    else
#endif
        end = dottedColumnEndReference(column, limit, bytes, dotted);
    return end != nullptr && closesAt(end) ? end : nullptr;
}

FormatReader::LinesRead ColumnReader::leadingLines(std::string_view text, std::uint64_t /*number*/)
{
    LinesRead read = linesByShape(text);
    if (read.lines == 0 && spareAlike_ && spare_.valid) {
        std::swap(shape_, spare_);
        read = linesByShape(text);
        if (read.lines == 0)
            std::swap(shape_, spare_);
    }
    return read;
}

template <bool Ssse3>
[[gnu::always_inline]] inline FormatReader::LinesRead ColumnReader::linesByShapeWith(std::string_view text)
{
    LinesRead read;
    LineShape& shape = shape_;
    if (!shape.valid || shape.addressLength < 2 || shape.addressLength > 16)
        return read;
    const std::optional<std::uint64_t> following = track_.followingAddress();
    if (!following || !fitsHexDigits(*following, shape.addressLength))
        return read;
    const std::size_t count = shape.nibbles.size() / 2;
    const std::size_t length = shape.text.size();
    const bool column = shape.asciiAt < length;
    const bool marked = shape.closeLength != 0;
    // A column that just follows the bytes shows one character a byte; one
    // between marks may show more only where a mark opens it.
    if ((column && !marked && length - shape.asciiAt != count) || (marked && (!shape.openMark || shape.closeMask == 0)))
        return read;
    // The address each line must have is part of the layout compared.
    auto* model = reinterpret_cast<unsigned char*>(shape.blockText.data());
    auto* literal = reinterpret_cast<unsigned char*>(shape.blockLiteral.data());
    const std::size_t blocks = shape.blockText.size();
    const auto* labels = reinterpret_cast<const unsigned char*>(shape.blockLabels.data());
    const std::size_t labelBlocks = shape.blockLabels.size();
    // Locals, not members: each byte stored may alias any member.
    const std::size_t reach = shape.reach, addressAt = shape.addressAt, addressLength = shape.addressLength;
    const std::size_t asciiAt = shape.asciiAt, closeLength = shape.closeLength;
    const std::span<const std::uint16_t> nibbles = shape.nibbles;
    // Where the loop is built for SSSE3, the plan's steps run.
    const std::span<const GatherStep> steps = shape.gather.steps;
    const auto* start = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const limit = start + text.size();
    const unsigned char* line = start;
    ExpectedAddress address(model + addressAt, literal + addressAt, addressLength, *following);
    std::span<std::uint8_t> room = track_.room(count + kGatherSlack);
    std::size_t used = 0;
    while (static_cast<std::size_t>(limit - line) >= reach) {
        prefetchAhead(line);
        if (room.size() - used < count + kGatherSlack) {
            track_.followed(used, count);
            used = 0;
            room = track_.room(count + kGatherSlack);
        }
        if (!marked && line[length] != '\n')
            break;
        if (layoutOrLabelsDiffer(line, model, literal, blocks, labels, labelBlocks) ||
            !address.lastDigitsMatch(line + addressAt))
            break;
        // plainLine()'s answer for the first line holds for the rest.
        if (read.lines == 0 && !plainLine(std::string_view(reinterpret_cast<const char*>(line + addressAt), addressLength)))
            break;
        std::uint8_t* bytes = room.data() + used;
        if (!gatherHexBytes(line, nibbles, steps, Ssse3, bytes))
            break;
        std::size_t lineLength = length;
        if (column) {
            // Blanks the column shows first or last may be cut from a line
            // read alone, which reads it as the same bytes all the same.
            const unsigned char* ascii = line + asciiAt;
            if (marked) {
                const unsigned char* asciiEnd = markedColumnEnd<Ssse3>(ascii, bytes, limit);
                if (asciiEnd == nullptr)
                    break;
                lineLength = static_cast<std::size_t>(asciiEnd - line) + closeLength;
            } else if (!columnAgrees(bytes, ascii, count)) {
                break;
            } else if (hexValue(static_cast<char>(*ascii)) >= 0) {
                // As columnStartsWithUnit(): of the blanks, a column that
                // agrees with its bytes can show only ' '.
                const void* blank = std::memchr(ascii, ' ', count);
                const std::size_t word =
                    blank == nullptr ? count : static_cast<std::size_t>(static_cast<const unsigned char*>(blank) - ascii);
                if (unitBytes(std::string_view(reinterpret_cast<const char*>(ascii), word)) != 0)
                    break;
            }
        }
        used += count;
        ++read.lines;
        line += lineLength + 1;
        if (!address.step(count))
            break;
    }
    track_.followed(used, count);
    dataLines_ += read.lines;
    read.characters = static_cast<std::size_t>(line - start);
    return read;
}

FormatReader::LinesRead ColumnReader::linesByShape(std::string_view text)
{
#if HEXQUILL_VECTOR_KERNELS
    if (gatherRunsSsse3(shape_.gather))
        return linesByShapeSsse3(text);
#endif
    return linesByShapeWith<false>(text);
}

#if HEXQUILL_VECTOR_KERNELS
__attribute__((target("ssse3"))) FormatReader::LinesRead ColumnReader::linesByShapeSsse3(std::string_view text)
{
    return linesByShapeWith<true>(text);
}
#endif

} // namespace hexquill::dump
