#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "table_options/table_options.h"

// The window's "Any dump to ..." and "Save bytes as...": the input page's
// text read as a dump with the table options, written as a table by one of
// the byte writers, or kept as bytes. Nothing here knows a toolkit.
namespace hexquill::options {

// The options do not suit the chosen writer; what() says why.
class OptionsRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table would not fit the output page.
class TableTooLarge : public std::runtime_error {
public:
    TableTooLarge();
};

struct AnyDumpTable {
    std::string table; // with LF line ends
    DumpSummary summary;
    std::vector<DumpWarning> warnings;
};

// Reads the text as a dump and writes its bytes with the writer of that --to
// name. Throws DumpError when the reading stops, OptionsRefused when the
// writer refuses the options or the name is no writer's, TableTooLarge when
// the table passes capacity bytes.
AnyDumpTable anyDumpTable(std::string_view text, const TableOptions& options, std::string_view writer,
                          std::size_t capacity);

struct DumpBytes {
    std::vector<std::uint8_t> bytes;
    DumpSummary summary;
    std::vector<DumpWarning> warnings;
};

// The bytes the text decodes to. Throws DumpError when the reading stops.
DumpBytes dumpBytes(std::string_view text, const TableOptions& options);

// What the status bar says after a reading: the summary, and how many
// warnings there were with the first of them.
//   Read 4,096 bytes (WinDbg db, 00401000-00401FFF)
//   Read 64 bytes (xxd, 00000000-0000003F); 2 warnings, the first on line 3: ...
//   Read 3 bytes (gdb x/xb, 00004020-00004022); passed over 3 lines: (gdb) prompts
std::string readingStatus(const DumpSummary& summary, const std::vector<DumpWarning>& warnings);

// The error box's text for a reading that stopped: "Line 12: " and the
// message, or the message alone when it belongs to no line.
std::string dumpErrorText(const DumpError& error);

} // namespace hexquill::options
