#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/dump_reading.h"

namespace hexquill::dump {

// Bases an address column may be written in.
enum AddressBase : std::uint8_t { Hex = 1, Decimal = 2, Octal = 4 };

// An address as a dump writes it, with the bases it may be in (most likely
// first: Hex before Decimal before Octal).
struct AddressText {
    std::string_view digits;
    std::uint8_t bases = Hex;
};

// Where a reader puts the bytes of a dump: checks that each line's address
// follows the bytes before it (or joins or fills as the options say), expands
// repeat markers with flat memory, and counts what was read for the summary.
class ByteTrack {
public:
    ByteTrack(const ReadOptions& options, ByteReceiver& out, std::function<void(const DumpWarning&)> warn);

    // The bytes of a line that starts at the given address.
    void addressed(std::uint64_t line, AddressText address, std::span<const std::uint8_t> bytes);
    // The same with the address's value, once the base is settled as hex.
    void addressedAt(std::uint64_t line, std::uint64_t address, std::span<const std::uint8_t> bytes);
    bool hexSettled() const { return bases_ == 0xFF && base_ == 16; }
    // Bytes of a dump that has no addresses.
    void unaddressed(std::span<const std::uint8_t> bytes);
    // count copies of a pattern, without addresses (gdb's <repeats N times>
    // on the given line).
    void repeated(std::uint64_t line, std::span<const std::uint8_t> pattern, std::uint64_t count);
    // "*": the line before repeats up to the next address.
    void repeatMarker(std::uint64_t line);
    // A line holding only the address after the last byte (hexdump's and od's last line).
    void endAddress(std::uint64_t line, AddressText address);
    // The addresses start again (the next packet of a capture).
    void newSegment();
    void finish(std::uint64_t lastLine);
    // Hands on the bytes held back: they go out in blocks, not line by line.
    void flush();

    // Lines read straight into the block held back. followingAddress() is
    // where the next line must start for followed() to take it: there only
    // when the addresses are settled as hex and no '*' waits for its end.
    std::optional<std::uint64_t> followingAddress() const;
    // Room for at least the given count of bytes (at most a block), after
    // the bytes held back.
    std::span<std::uint8_t> room(std::size_t bytes);
    // The first bytes of room() are lines of lineBytes each, every one at the
    // address after the one before, the first at followingAddress().
    void followed(std::size_t bytes, std::size_t lineBytes);
    // The first bytes of room() are bytes of a dump that has no addresses.
    void tookUnaddressed(std::size_t bytes);

    void warn(std::uint64_t line, std::string message);
    // A whole line that holds no bytes and that the reader knows, counted by kind.
    void passOver(std::uint64_t line, std::string_view kind);
    const std::vector<PassedOver>& passedOver() const { return passedOver_; }
    bool strict() const { return options_.strict; }
    const ReadOptions& options() const { return options_; }
    // The byte that stands for "??", or a DumpError naming the address.
    std::uint8_t unreadable(std::uint64_t line);
    // The address the next byte is expected at, where the dump tells it.
    std::optional<std::uint64_t> nextAddress() const { return expected_; }
    std::string addressText(std::uint64_t address) const;

    // Repeats and filled gaps past this many bytes are only counted
    // (skippedBytes()), not written: for the detector's trial readings.
    void limitRepeats(std::uint64_t bytes) { repeatLimit_ = bytes; }
    std::uint64_t skippedBytes() const { return skipped_; }

    std::uint64_t byteCount() const { return count_; }
    // Of byteCount(), the bytes that fill gaps or stand for unreadable memory.
    std::uint64_t filledCount() const { return filled_; }
    std::optional<std::uint64_t> firstAddress() const;
    std::optional<std::uint64_t> lastAddress() const;

private:
    void emit(std::span<const std::uint8_t> bytes);
    void emitRepeated(std::span<const std::uint8_t> pattern, std::uint64_t total);
    void emitFill(std::uint8_t value, std::uint64_t total);
    // Stops the reading at line when a repeat of total bytes, which what
    // describes, is more than the options allow.
    void checkRepeatSize(std::uint64_t line, std::uint64_t total, const std::string& what) const;
    // The address's value; settles the base at the second address.
    std::uint64_t valueOf(std::uint64_t line, AddressText address);
    void arriveAt(std::uint64_t line, std::uint64_t address, bool isEnd);

    const ReadOptions& options_;
    ByteReceiver& out_;
    std::function<void(const DumpWarning&)> warn_;

    std::unique_ptr<std::uint8_t[]> pending_;
    std::size_t pendingSize_ = 0;
    std::uint64_t count_ = 0;
    std::uint64_t filled_ = 0;
    std::optional<std::uint64_t> repeatLimit_;
    std::uint64_t skipped_ = 0;
    std::optional<std::uint64_t> expected_;
    // The last line's bytes ended at the last address there is.
    bool pastLastAddress_ = false;
    // The line of a length line that came before any bytes: then it must be
    // the dump's only address.
    std::uint64_t lengthAlone_ = 0;
    std::optional<std::uint64_t> first_;
    bool addressesSeen_ = false;
    bool segmented_ = false;
    bool unaddressedSeen_ = false;
    std::size_t width_ = 8;

    // The base of the address column, while the first address alone cannot tell.
    std::uint8_t bases_ = 0;
    std::uint8_t firstBases_ = 0;
    unsigned base_ = 0;
    std::string firstDigits_;
    std::uint64_t bytesSinceFirst_ = 0;

    std::vector<PassedOver> passedOver_;
    std::vector<std::uint8_t> previousLine_;
    std::optional<std::uint64_t> starLine_;
    std::uint64_t lineAddress_ = 0;
};

} // namespace hexquill::dump
