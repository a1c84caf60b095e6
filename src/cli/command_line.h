#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "stream_converter.h"

namespace hexquill {

// hexquill-convert --to TABLE [--eol lf|crlf] [FILE]
struct ConvertOptions {
    TableKind table = TableKind::Asm;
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
