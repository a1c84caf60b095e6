#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "conversion/bytes/byte_receiver.h"
#include "conversion/streaming/output_block.h"

namespace hexquill {

// The text of one element of a list, padded so that it is copied with one
// fixed-size move.
struct ListEntry {
    static constexpr std::size_t kPadded = 16;
    alignas(kPadded) char text[kPadded] = {};
    std::uint8_t length = 0;
};

// How a table that is a list of elements is laid out. Each byte is written as
// its entry, the element text with its separator ("0x55, "); a line break
// first drops the last `lineCut` characters of the line ("0x55," keeps its
// comma) and the end drops `tailCut`.
struct ListLayout {
    std::array<ListEntry, 256> entries;
    std::string head;      // before the first element, the first line's start included
    std::string lineBreak; // between two lines, the next line's start included
    std::size_t lineCut = 0;
    std::string tail;
    std::size_t tailCut = 0;
    std::size_t perLine = 16;
    // Every chunkLines lines, chunkBreak stands in for lineBreak (0: never).
    std::size_t chunkLines = 0;
    std::string chunkBreak;
    // The whole text for no bytes; nothing where the language has no empty table.
    std::optional<std::string> empty;
    std::string emptyError; // why there is no empty table
};

// Fills every entry from text(value).
void fillEntries(ListLayout& layout, const std::function<std::string(std::uint8_t)>& text);

// Writes the bytes as a list laid out by a ListLayout, straight into large
// output blocks.
class ListWriter : public ByteReceiver {
public:
    ListWriter(ListLayout layout, ByteSink& out);
    void take(std::span<const std::uint8_t> bytes) override;
    // Throws EmptyTableError for no bytes where the layout has no empty table.
    void finish() override;

private:
    // The text between this line and the next, counting the lines of a chunk.
    const std::string& nextBreak();
    void breakLine();
    char* writeRun(char* to, std::span<const std::uint8_t> bytes) const;

    ListLayout layout_;
    // The length of every entry when they all have the same; 0 otherwise.
    std::size_t uniformLength_ = 0;
    std::size_t breakRoom_ = 0; // the longer of the two breaks
    OutputBlock out_;
    bool started_ = false;
    std::size_t column_ = 0;
    std::size_t linesInChunk_ = 1;
};

} // namespace hexquill
