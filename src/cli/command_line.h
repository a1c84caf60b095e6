#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "conversion/bytes/byte_receiver.h"
#include "conversion/readers/dump_reading.h"
#include "conversion/streaming/stream_converter.h"

namespace hexquill {

// hexquill-convert --to OUTPUT [--from FORMAT] [reading options] [table options] [--eol lf|crlf] [-o OUT] [FILE]
struct ConvertOptions {
    TableKind table = TableKind::Asm;
    // The --to name of a byte writer (byteWriters()); nothing for the four
    // tables of dump text.
    std::optional<std::string> byteWriter;
    WriterOptions writer; // checked for the byte writer by checkWriterOptions
    // Whether the input is read as a dump (--from, or a byte writer) rather
    // than as Trivo data's fixed columns.
    bool readDump = false;
    ReadOptions read;
    std::string file = "-"; // "-" is standard input
    std::optional<std::string> output; // -o FILE: written whole or not at all; nothing: standard output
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

// Every name --to takes, in the order --help lists them: "asm, cpp, ...".
std::string outputNames();

// Both end their lines with "\n".
std::string helpText();
std::string versionText();

} // namespace hexquill
