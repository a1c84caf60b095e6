#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/bytes/byte_receiver.h"

// Reads the hex dumps that debuggers and hex viewers print back into the bytes
// they show, checking everything the dump says about them: addresses that
// follow each other, repeat markers, unreadable memory, the ASCII column.
namespace hexquill {

enum class GapRule { Stop, Join, Fill };
enum class Endian { Auto, Little, Big };

struct ReadOptions {
    std::string from = "auto";                  // "auto" or one of dumpFormatNames()
    GapRule gaps = GapRule::Stop;
    std::uint8_t gapFill = 0;                   // with GapRule::Fill
    std::optional<std::uint8_t> unreadableFill; // what "??" stands for; nothing: "??" is an error
    Endian endian = Endian::Auto;
    bool strict = false;                        // ASCII-column contradictions are errors, not warnings
    bool joinTables = false;                    // several tables in one text are read in order, not refused
    // The most bytes one repeat ('*', <repeats N times>) or filled gap may
    // stand for; a larger one stops the reading.
    std::uint64_t maxRepeat = kDefaultMaxRepeat;
    // The width in bits (8, 16, 32, 64) of an array's values where the text
    // does not show it.
    std::optional<unsigned> width;
    // The bytes an array of values stands for where its last value is
    // padded to its width: the zeros past it are cut.
    std::optional<std::uint64_t> length;

    static constexpr std::uint64_t kDefaultMaxRepeat = std::uint64_t{1} << 30;
};

// Names accepted by --from, "auto" first.
std::span<const std::string_view> dumpFormatNames();

// What lets a stopped reading go on, or settles it. Each front end names its
// own way to choose it (an option of the converter, a table option of the
// window), so the message itself names none.
enum class DumpRemedy {
    None,
    JoinOrFillGaps,  // a gap
    JoinGaps,        // an overlap, an address going backwards
    FillUnreadable,  // "??"
    NotStrict,       // a warning that stopped the reading because it was asked to
    NameTheFormat,   // formats(): the readings that differ; none: nothing was recognised
    DetectTheFormat, // the format named finds no line of its own
    ChooseByteOrder, // groups that read as bytes or as little-endian values
    RaiseRepeatLimit, // a repeat or filled gap larger than ReadOptions::maxRepeat
    JoinTables,      // a second table in the text
    ChooseWidth,     // values whose width the text does not show
    GiveLength,      // values padded to their width, or fewer than declared
};

// A reading that stops. line() is 1-based, 0 when the problem is not tied to a
// line; what() is the problem without file, line or remedy.
class DumpError : public std::runtime_error {
public:
    DumpError(std::uint64_t line, const std::string& problem, DumpRemedy remedy = DumpRemedy::None,
              std::vector<std::string> formats = {});
    std::uint64_t line() const { return line_; }
    DumpRemedy remedy() const { return remedy_; }
    const std::vector<std::string>& formats() const { return formats_; }

private:
    std::uint64_t line_;
    DumpRemedy remedy_;
    std::vector<std::string> formats_;
};

struct DumpWarning {
    std::uint64_t line;
    std::string message;
};

// Whole lines a reading knew and passed over, of one kind ("(gdb) prompts",
// "lldb process messages"); blank lines are not counted.
struct PassedOver {
    std::string kind;
    std::uint64_t count = 0;
    std::uint64_t firstLine = 0;
};

// What was read, for a status line.
struct DumpSummary {
    std::string format; // as a user knows it: "WinDbg db", "xxd", "gdb x/xb", ...
    std::uint64_t byteCount = 0;
    std::optional<std::uint64_t> firstAddress, lastAddress; // lastAddress: the address of the last byte
    std::vector<PassedOver> passedOver;                      // in the order their first lines came
    std::uint64_t filledCount = 0; // of byteCount, filled gaps and unreadable bytes
    // "Read 4,096 bytes (WinDbg db, 00401000-00401FFF)", "Read 32 bytes, filled 16 (xxd, ...)"
    std::string describe() const;
    // "passed over 3 lines: (gdb) prompts", or nothing when none was.
    std::string describePassedOver() const;
};

// Reads a dump that arrives in chunks of any size (a line may be split between
// chunks) and hands its bytes on in order. Memory stays flat. Warnings go to
// the callback as they are found.
class DumpReader {
public:
    DumpReader(const ReadOptions& options, ByteReceiver& out, std::function<void(const DumpWarning&)> warn = {});
    ~DumpReader();
    DumpReader(const DumpReader&) = delete;
    DumpReader& operator=(const DumpReader&) = delete;

    void feed(std::string_view chunk); // throws DumpError
    DumpSummary finish();              // throws DumpError; calls out.finish()

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads a whole text at once.
DumpSummary readDump(std::string_view text, const ReadOptions& options, ByteReceiver& out,
                     std::function<void(const DumpWarning&)> warn = {});

} // namespace hexquill
