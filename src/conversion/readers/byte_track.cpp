/*
 * Sits between the format readers and the ByteReceiver. Readers hand it addressed or unaddressed
 * bytes, '*' markers, repeats and closing length addresses. It checks that addresses follow on,
 * and fills or joins gaps as the options say. Output is gathered in a 64 KiB pending buffer and
 * passed to out_ in blocks, and flush runs in finish and before each warning. The address base is
 * settled from the first one or two addresses, with width_ kept for messages. expected_ holds the
 * next line's address, and starLine_ holds a pending '*' until an address shows how often
 * previousLine_ repeats.
 */
#include "conversion/readers/byte_track.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

namespace {

// Size of the pending buffer; a span of at least this size bypasses it.
constexpr std::size_t kBlockBytes = 64u << 10;

// Order matters: firstBase prefers hex, then decimal, then octal, when several bits remain.
constexpr std::array<std::pair<AddressBase, unsigned>, 3> kBases = {{{Hex, 16}, {Decimal, 10}, {Octal, 8}}};

// Gives 16 when no bit is set.
unsigned firstBase(std::uint8_t bases)
{
    for (const auto& [bit, base] : kBases)
        if (bases & bit)
            return base;
    return 16;
}

} // namespace

// Allocates the pending buffer once, for the track's whole life.
ByteTrack::ByteTrack(const ReadOptions& options, ByteReceiver& out, std::function<void(const DumpWarning&)> warn)
    : options_(options), out_(out), warn_(std::move(warn)), pending_(std::make_unique<std::uint8_t[]>(kBlockBytes))
{
}

// Counts the bytes first. If they would overflow the buffer, it flushes, and a span of a whole
// block or more goes straight to out_. Example: 60 KiB pending and 10 KiB arriving makes the 60 go
// out, then the 10 are copied in.
void ByteTrack::emit(std::span<const std::uint8_t> bytes)
{
    count_ += bytes.size();
    if (pendingSize_ + bytes.size() > kBlockBytes) {
        flush();
        if (bytes.size() >= kBlockBytes) {
            out_.take(bytes);
            return;
        }
    }
    // memcpy is skipped for an empty span, whose data() may be null.
    if (!bytes.empty())
        std::memcpy(pending_.get() + pendingSize_, bytes.data(), bytes.size());
    pendingSize_ += bytes.size();
}

void ByteTrack::flush()
{
    if (pendingSize_ == 0)
        return;
    out_.take(std::span<const std::uint8_t>(pending_.get(), pendingSize_));
    pendingSize_ = 0;
}

// None until hexSettled() holds. None while a '*' waits or after the addresses reached the top.
std::optional<std::uint64_t> ByteTrack::followingAddress() const
{
    if (!hexSettled() || starLine_ || pastLastAddress_)
        return std::nullopt;
    return expected_;
}

// Space at the end of pending_ that a reader fills in place, then commits with followed or
// tookUnaddressed. It flushes first when bytes would not fit, so bytes above kBlockBytes cannot be
// given room. The span may be longer than asked.
std::span<std::uint8_t> ByteTrack::room(std::size_t bytes)
{
    if (pendingSize_ + bytes > kBlockBytes)
        flush();
    return {pending_.get() + pendingSize_, kBlockBytes - pendingSize_};
}

// Commits bytes already written by room() as lines that follow on from expected_, skipping
// arriveAt's checks, so expected_ must be set. lineBytes is the last line's length. Example:
// expected 0x100 and 48 bytes in lines of 16 give lineAddress_ 0x120 and expected_ 0x130.
void ByteTrack::followed(std::size_t bytes, std::size_t lineBytes)
{
    if (bytes == 0)
        return;
    const std::uint8_t* lines = pending_.get() + pendingSize_;
    addressesSeen_ = true;
    lineAddress_ = *expected_ + (bytes - lineBytes);
    expected_ = *expected_ + bytes;
    // A sum that wraps to exactly zero means the bytes reached the last address. arriveAt then
    // refuses any further address.
    pastLastAddress_ = *expected_ == 0;
    previousLine_.assign(lines + bytes - lineBytes, lines + bytes);
    pendingSize_ += bytes;
    count_ += bytes;
}

// Commits bytes written by room() that carry no address.
void ByteTrack::tookUnaddressed(std::size_t bytes)
{
    if (bytes == 0)
        return;
    unaddressedSeen_ = true;
    pendingSize_ += bytes;
    count_ += bytes;
}

// With repeatLimit_ set, total is cut to it and the rest is counted in skipped_. The pattern is
// written to total bytes, with the last copy cut short. Example: a 3-byte pattern and total 7
// builds 3 copies and emits 7 of their 9 bytes.
void ByteTrack::emitRepeated(std::span<const std::uint8_t> pattern, std::uint64_t total)
{
    if (pattern.empty() || total == 0)
        return;
    if (repeatLimit_ && total > *repeatLimit_) {
        skipped_ += total - *repeatLimit_;
        total = *repeatLimit_;
    }
    if (total <= pattern.size()) {
        emit(pattern.first(static_cast<std::size_t>(total)));
        return;
    }
    // A block of whole copies, no bigger than needed, written as often as it takes.
    std::vector<std::uint8_t> block;
    // Enough whole copies to cover total, but no more than fit in a block. There is at least one
    // copy when the pattern alone is bigger than a block.
    const std::uint64_t needed = (total + pattern.size() - 1) / pattern.size();
    const std::size_t copies = static_cast<std::size_t>(
        std::min<std::uint64_t>(needed, std::max<std::size_t>(1, kBlockBytes / pattern.size())));
    block.reserve(copies * pattern.size());
    for (std::size_t i = 0; i < copies; ++i)
        block.insert(block.end(), pattern.begin(), pattern.end());
    while (total > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(total, block.size()));
        emit(std::span(block).first(piece));
        total -= piece;
    }
}

// Refuses a repeat or filled gap bigger than options_.maxRepeat, unless a repeat limit is set.
void ByteTrack::checkRepeatSize(std::uint64_t line, std::uint64_t total, const std::string& what) const
{
    // The detector's trials only count what is past their own limit.
    if (repeatLimit_ || total <= options_.maxRepeat)
        return;
    throw DumpError(line,
                    what + ": " + std::to_string(total) + " bytes, more than the " +
                        std::to_string(options_.maxRepeat) + " a repeat or filled gap may stand for",
                    DumpRemedy::RaiseRepeatLimit);
}

void ByteTrack::emitFill(std::uint8_t value, std::uint64_t total)
{
    const std::array<std::uint8_t, 1> one = {value};
    // filled_ counts the bytes actually written: under a limit, at most the limit.
    filled_ += repeatLimit_ ? std::min(total, *repeatLimit_) : total;
    emitRepeated(one, total);
}

// Decimal and octal addresses are built least significant digit first, padded with zeros to
// width_, then reversed. Example: 8 in octal at width 7 gives "0000010". Other bases go to
// hexAddress.
std::string ByteTrack::addressText(std::uint64_t address) const
{
    if (base_ == 10 || base_ == 8) {
        std::string digits;
        do {
            digits.push_back(static_cast<char>('0' + address % base_));
            address /= base_;
        } while (address != 0);
        while (digits.size() < width_)
            digits.push_back('0');
        std::reverse(digits.begin(), digits.end());
        return digits;
    }
    return hexAddress(address, width_);
}

// Reads an address's digits, settling the base on the way. Backquotes are dropped, and any digit
// above 9 leaves hex as the only base.
std::uint64_t ByteTrack::valueOf(std::uint64_t line, AddressText address)
{
    std::string_view digits = address.digits;
    std::string plain;
    if (digits.find('`') != std::string_view::npos) {
        plain.assign(digits);
        std::erase(plain, '`');
        digits = plain;
    }
    std::uint8_t bases = address.bases;
    if (std::any_of(digits.begin(), digits.end(), [](char c) { return hexValue(c) > 9; }))
        bases &= Hex;
    // Only the bases the digits are a number in (decimal digits too many
    // for 64 bits of hex are od -Ad's).
    for (const auto& [bit, base] : kBases)
        if ((bases & bit) && (bases & ~bit) && !numberInBase(digits, base))
            bases &= static_cast<std::uint8_t>(~bit);
    if (bases_ == 0 && !firstDigits_.empty()) {
        // Second address: the base is the one in which it follows the first.
        const std::uint8_t candidates = static_cast<std::uint8_t>(bases & firstBases_);
        unsigned chosen = 0;
        for (const auto& [bit, base] : kBases) {
            if (!(candidates & bit))
                continue;
            const auto first = numberInBase(firstDigits_, base);
            const auto now = numberInBase(digits, base);
            if (!first || !now)
                continue;
            // A base is chosen when, in it, the second address equals the first plus the bytes
            // since. After a '*' it may also lie beyond that by whole copies of the repeated line.
            // Example: "10" then 16 bytes then "20" fits hex (0x10 + 16) but not decimal (26).
            const std::uint64_t expected = *first + bytesSinceFirst_;
            const bool follows = *now == expected;
            const bool afterRepeat = starLine_ && !previousLine_.empty() && *now > expected &&
                                     (*now - expected) % previousLine_.size() == 0;
            if (follows || afterRepeat) {
                chosen = base;
                break;
            }
        }
        // With no fitting base, it falls back to the first shared base, or to this address's own
        // first. bases_ 0xFF then marks the base as settled, and first_ and expected_ are
        // recomputed in it.
        base_ = chosen != 0 ? chosen : firstBase(candidates != 0 ? candidates : bases);
        bases_ = 0xFF;
        first_ = numberInBase(firstDigits_, base_).value_or(0);
        expected_ = *first_ + bytesSinceFirst_;
    } else if (bases_ == 0) {
        // The first address keeps its digits, width and possible bases. bases & (bases - 1) is
        // zero when at most one base is possible, which settles the base at once.
        firstDigits_.assign(digits);
        width_ = std::max<std::size_t>(digits.size(), 1);
        firstBases_ = bases;
        if ((bases & (bases - 1)) == 0) {
            base_ = firstBase(bases);
            bases_ = 0xFF;
        }
    }
    // Until the base is settled, the address is read in the first of its possible bases.
    const unsigned base = base_ != 0 ? base_ : firstBase(bases);
    const auto value = numberInBase(digits, base);
    if (!value)
        throw DumpError(line, "address " + quoteText(address.digits) + " is not a number");
    return *value;
}

// Checks a new address against expected_ and resolves a pending '*' or a gap. With no expected_
// yet, at the start or in a new segment, any address is accepted.
void ByteTrack::arriveAt(std::uint64_t line, std::uint64_t address, bool isEnd)
{
    // A lone length line must close the dump; any address after it is an error.
    if (lengthAlone_ != 0)
        throw DumpError(lengthAlone_, "a length line with no bytes before it");
    if (!first_)
        first_ = address;
    if (pastLastAddress_)
        throw DumpError(line, "the bytes before this line end at the last address " + addressText(~std::uint64_t{0}) +
                                  ": the addresses wrap around to " + addressText(address));
    if (!expected_)
        return;
    const std::uint64_t expected = *expected_;
    if (starLine_) {
        const std::uint64_t star = *starLine_;
        starLine_.reset();
        const std::string repeat = "the '*' on line " + std::to_string(star);
        // The distance must be whole copies of previousLine_. Example: a 16-byte line, expected
        // 0x40 and address 0x80 give 64 bytes, four copies.
        if (address >= expected && (address - expected) % previousLine_.size() == 0) {
            checkRepeatSize(line, address - expected, repeat + " repeats up to address " + addressText(address));
            emitRepeated(previousLine_, address - expected);
            expected_ = address;
            return;
        }
        throw DumpError(line, "the line before " + repeat + " cannot repeat up to address " + addressText(address) +
                                  ": its " + std::to_string(previousLine_.size()) + " bytes repeat from address " +
                                  addressText(expected));
    }
    if (address == expected)
        return;
    const std::string found = "expected address " + addressText(expected) + ", found " + addressText(address);
    // By options_.gaps, a forward gap is joined silently, filled with gapFill, or refused.
    if (address > expected) {
        if (options_.gaps == GapRule::Join)
            return;
        if (options_.gaps == GapRule::Fill) {
            checkRepeatSize(line, address - expected,
                            "the gap from address " + addressText(expected) + " to " + addressText(address) +
                                " would be filled");
            emitFill(options_.gapFill, address - expected);
            return;
        }
        throw DumpError(line, std::string(isEnd ? "bytes missing at the end: " : "gap: ") + found,
                        DumpRemedy::JoinOrFillGaps);
    }
    if (options_.gaps == GapRule::Join)
        return;
    // An address behind expected but past the last line's start means the lines overlap. At or
    // before that start, the address went back.
    const bool overlap = address > lineAddress_;
    throw DumpError(line, std::string(isEnd ? "the length line is short of the bytes read: "
                                            : overlap ? "overlap: " : "address goes backwards: ") +
                              found,
                    DumpRemedy::JoinGaps);
}

void ByteTrack::addressed(std::uint64_t line, AddressText address, std::span<const std::uint8_t> bytes)
{
    addressedAt(line, valueOf(line, address), bytes);
}

void ByteTrack::addressedAt(std::uint64_t line, std::uint64_t value, std::span<const std::uint8_t> bytes)
{
    arriveAt(line, value, false);
    // ~value counts the addresses above value, so this test catches a last byte past the top
    // without overflow. Example: value 0xFFFFFFFFFFFFFFF0 allows 16 bytes and refuses 17.
    if (!bytes.empty() && bytes.size() - 1 > ~value)
        throw DumpError(line, "the bytes of this line run past the last address " + addressText(~std::uint64_t{0}));
    addressesSeen_ = true;
    lineAddress_ = value;
    emit(bytes);
    // Counted only until the base is settled, for valueOf's test of the second address.
    if (bases_ == 0)
        bytesSinceFirst_ += bytes.size();
    expected_ = value + bytes.size();
    pastLastAddress_ = !bytes.empty() && *expected_ == 0;
    previousLine_.assign(bytes.begin(), bytes.end());
}

void ByteTrack::unaddressed(std::span<const std::uint8_t> bytes)
{
    unaddressedSeen_ = true;
    emit(bytes);
}

// Marks the track unaddressed even when count or pattern is empty. A product that would pass 64
// bits is checked as the largest value, which fails when no repeat limit is set.
void ByteTrack::repeated(std::uint64_t line, std::span<const std::uint8_t> pattern, std::uint64_t count)
{
    unaddressedSeen_ = true;
    if (count == 0 || pattern.empty())
        return;
    const std::string what = "'<repeats " + std::to_string(count) + " times>'";
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    if (count > kMost / pattern.size())
        checkRepeatSize(line, kMost, what);
    checkRepeatSize(line, count * pattern.size(), what);
    emitRepeated(pattern, count * pattern.size());
}

// Only the first of several '*' lines is kept; the next address settles the repeat.
void ByteTrack::repeatMarker(std::uint64_t line)
{
    if (previousLine_.empty())
        throw DumpError(line, "'*' with no line of bytes before it");
    if (!starLine_)
        starLine_ = line;
}

// The address closing a dump, which gives its length. Afterwards expected_ is that address.
void ByteTrack::endAddress(std::uint64_t line, AddressText address)
{
    const std::uint64_t value = valueOf(line, address);
    if (!expected_ && !starLine_) {
        // A dump of nothing is its length line alone, at the offset it
        // started from (hexdump -s 3 of a shorter file).
        // The tools pad it with zeros to 6 to 8 digits; an address that fills
        // its width, or a longer run of digits, is more likely a word of hex.
        if (count_ != 0 || address.digits.empty() || address.digits.front() != '0' || address.digits.size() > 8)
            throw DumpError(line, "a length line with no bytes before it");
        // Kept so that arriveAt refuses any address after the lone length line.
        lengthAlone_ = line;
        if (!first_)
            first_ = value;
        expected_ = value;
        return;
    }
    arriveAt(line, value, true);
    expected_ = value;
    // Cleared, so a '*' straight after the length line is refused by repeatMarker.
    previousLine_.clear();
}

// Counts passed-over lines by kind, keeping the line where each kind was first met.
void ByteTrack::passOver(std::uint64_t line, std::string_view kind)
{
    for (PassedOver& passed : passedOver_) {
        if (passed.kind == kind) {
            ++passed.count;
            return;
        }
    }
    passedOver_.push_back({std::string(kind), 1, line});
}

// Starts a run whose addresses need not follow the last. A pending '*' can no longer be resolved,
// so it is an error. segmented_ is set only when an address was expected, and it then makes
// firstAddress give none.
void ByteTrack::newSegment()
{
    if (starLine_)
        throw DumpError(*starLine_, "'*' with no address after it: how often the line repeats is unknown");
    if (expected_)
        segmented_ = true;
    expected_.reset();
    pastLastAddress_ = false;
    previousLine_.clear();
}

void ByteTrack::finish(std::uint64_t /*lastLine*/)
{
    // Flushes first, so the pending bytes go out even if the '*' check throws.
    flush();
    if (starLine_)
        throw DumpError(*starLine_, "'*' with no address after it: how often the line repeats is unknown");
}

void ByteTrack::warn(std::uint64_t line, std::string message)
{
    // Flushes first, so bytes read before the warning have reached out_. In strict mode the
    // warning becomes an error.
    flush();
    if (options_.strict)
        throw DumpError(line, message, DumpRemedy::NotStrict);
    if (warn_)
        warn_({line, std::move(message)});
}

std::uint8_t ByteTrack::unreadable(std::uint64_t line)
{
    // With a fill byte set, it stands for the unreadable byte and is counted in filled_. Otherwise
    // the read fails.
    if (options_.unreadableFill) {
        ++filled_;
        return *options_.unreadableFill;
    }
    throw DumpError(line, "unreadable memory '?" "?'", DumpRemedy::FillUnreadable);
}

std::optional<std::uint64_t> ByteTrack::firstAddress() const
{
    // None unless every byte came from one addressed run: no new segment and no unaddressed bytes.
    if (!addressesSeen_ || segmented_ || unaddressedSeen_ || !first_)
        return std::nullopt;
    return first_;
}

std::optional<std::uint64_t> ByteTrack::lastAddress() const
{
    // The last address is expected_ - 1. None when nothing was read, or when expected_ wrapped to
    // 0 at the top.
    if (!firstAddress() || count_ == 0 || !expected_ || *expected_ == 0)
        return std::nullopt;
    return *expected_ - 1;
}

} // namespace hexquill::dump
