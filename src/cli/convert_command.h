#pragma once

#include <span>
#include <string_view>

namespace hexquill {

// Where the command reads, writes and reports.
struct CommandStreams {
    int input = 0;  // standard input, read when no FILE (or "-") is given
    int output = 1; // the converted text
    int errors = 2; // usage and error messages
};

// hexquill-convert --to asm|cpp|delphi|vb [FILE]
// Returns the exit code: 0 done, 1 a read or write failed, 2 a usage error.
int runConvertCommand(std::span<const std::string_view> args, const CommandStreams& streams = {});

} // namespace hexquill
