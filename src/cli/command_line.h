#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dump_reading.h"
#include "stream_converter.h"

namespace hexquill {

// hexquill-convert --to OUTPUT [--from FORMAT] [reading options] [--eol lf|crlf] [FILE]
struct ConvertOptions {
    // One of the four tables of Trivo data, or else a byte writer's name.
    std::optional<TableKind> table = TableKind::Asm;
    std::string writer;
    // Whether the input is read as a dump (--from, or an output other than
    // the four tables) rather than as Trivo data's fixed columns.
    bool readDump = false;
    ReadOptions read;
    std::string file = "-"; // "-" is standard input
    std::optional<std::string_view> lineEnd; // "\n" or "\r\n"; nothing for the system's own
};

enum class CommandAction { Convert, ShowHelp, ShowVersion };

struct ParsedCommand {
    CommandAction action = CommandAction::Convert;
    ConvertOptions options;
};

// The command line names no valid command; what() is one line that says why,
// with any name from the command line quoted.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

ParsedCommand parseCommandLine(std::span<const std::string_view> args);

// Both end their lines with "\n".
std::string_view helpText();
std::string versionText();

} // namespace hexquill
