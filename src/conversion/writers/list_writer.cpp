#include "conversion/writers/list_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "conversion/writers/byte_writers.h"

namespace hexquill {

void fillEntries(ListLayout& layout, const std::function<std::string(std::uint8_t)>& text)
{
    for (std::size_t value = 0; value < layout.entries.size(); ++value) {
        const std::string entry = text(static_cast<std::uint8_t>(value));
        if (entry.size() > ListEntry::kPadded)
            throw std::length_error("a list entry is longer than its padding: " + entry);
        ListEntry& slot = layout.entries[value];
        std::memcpy(slot.text, entry.data(), entry.size());
        slot.length = static_cast<std::uint8_t>(entry.size());
    }
}

namespace {

// Entries of one known length: each is an 8-byte move and a fixed step, which
// the compiler unrolls; this is where nearly all of a big table's time goes.
template <std::size_t Length>
char* writeUniform(char* to, std::span<const std::uint8_t> bytes, const ListEntry* entries)
{
    static_assert(Length <= 8);
    for (const std::uint8_t byte : bytes) {
        std::memcpy(to, entries[byte].text, 8);
        to += Length;
    }
    return to;
}

char* writeAnyLength(char* to, std::span<const std::uint8_t> bytes, const ListEntry* entries)
{
    for (const std::uint8_t byte : bytes) {
        const ListEntry& entry = entries[byte];
        std::memcpy(to, entry.text, ListEntry::kPadded);
        to += entry.length;
    }
    return to;
}

} // namespace

ListWriter::ListWriter(ListLayout layout, ByteSink& out) : layout_(std::move(layout)), out_(out)
{
    layout_.perLine = std::max<std::size_t>(layout_.perLine, 1);
    const std::uint8_t first = layout_.entries.front().length;
    breakRoom_ = std::max(layout_.lineBreak.size(), layout_.chunkBreak.size());
    const auto sameLength = [&](const ListEntry& entry) { return entry.length == first; };
    if (std::all_of(layout_.entries.begin(), layout_.entries.end(), sameLength))
        uniformLength_ = first;
}

char* ListWriter::writeRun(char* to, std::span<const std::uint8_t> bytes) const
{
    const ListEntry* entries = layout_.entries.data();
    switch (uniformLength_) {
    case 2: return writeUniform<2>(to, bytes, entries); // hex digits in strings
    case 5: return writeUniform<5>(to, bytes, entries); // $55,
    case 6: return writeUniform<6>(to, bytes, entries); // 0x55, and &H55,
    case 7: return writeUniform<7>(to, bytes, entries); // 055h,
    default: return writeAnyLength(to, bytes, entries);
    }
}

void ListWriter::take(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return;
    if (!started_) {
        out_.write(layout_.head);
        started_ = true;
    }
    // Elements and line breaks go straight into the room an output block
    // gives at a time; a break that does not fit waits for the next room.
    constexpr std::size_t kRoom = OutputBlock::kSlack;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (column_ == layout_.perLine) {
            breakLine();
            column_ = 0;
        }
        char* to = out_.room(kRoom);
        const char* const end = to + kRoom;
        for (;;) {
            const auto fits = static_cast<std::size_t>(end - to) / ListEntry::kPadded;
            const std::size_t run = std::min({bytes.size() - at, layout_.perLine - column_, fits});
            to = writeRun(to, bytes.subspan(at, run));
            column_ += run;
            at += run;
            if (at == bytes.size() || column_ != layout_.perLine ||
                static_cast<std::size_t>(end - to) < breakRoom_ + ListEntry::kPadded)
                break;
            to -= layout_.lineCut;
            const std::string& text = nextBreak();
            std::memcpy(to, text.data(), text.size());
            to += text.size();
            column_ = 0;
        }
        out_.advanceTo(to);
    }
}

const std::string& ListWriter::nextBreak()
{
    if (layout_.chunkLines != 0 && linesInChunk_ == layout_.chunkLines) {
        linesInChunk_ = 1;
        return layout_.chunkBreak;
    }
    ++linesInChunk_;
    return layout_.lineBreak;
}

void ListWriter::breakLine()
{
    // The last entry is still in the block: room() is what hands a block on.
    out_.truncate(out_.size() - layout_.lineCut);
    out_.write(nextBreak());
}

void ListWriter::finish()
{
    if (!started_) {
        if (!layout_.empty)
            throw EmptyTableError(layout_.emptyError);
        out_.write(*layout_.empty);
    } else {
        out_.truncate(out_.size() - layout_.tailCut);
        out_.write(layout_.tail);
    }
    out_.flush();
}

} // namespace hexquill
