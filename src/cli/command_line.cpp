#include "command_line.h"

#include <hexquill_version.h>

#include "quote.h"

namespace hexquill {

namespace {

constexpr std::string_view kHelp =
    "Usage: hexquill-convert --to TABLE [--eol lf|crlf] [FILE]\n"
    "Turns debugger hex-dump lines into a source-code byte table.\n"
    "Reads FILE, or standard input when FILE is absent or -, and writes the\n"
    "table to standard output.\n"
    "\n"
    "  --to asm      one db line per dump line:       db 055h,08Bh,0ECh\n"
    "  --to cpp      one C++ array on a single line:  BYTE table[3] = {0x55,0x8B,0xEC}\n"
    "  --to delphi   one assignment per byte:         table[1] := $55;\n"
    "  --to vb       one assignment per byte:         table(1) = &H55\n"
    "  --eol lf      end the table's lines with LF (the default, but on Windows)\n"
    "  --eol crlf    end the table's lines with CR LF (the default on Windows)\n"
    "  --help        show this help\n"
    "  --version     show the version\n"
    "\n"
    "Exit status: 0 converted, 1 FILE could not be read or the output could not\n"
    "be written, 2 the command line was wrong.\n";

std::optional<std::string_view> lineEndFromName(std::string_view name)
{
    if (name == "lf")
        return "\n";
    if (name == "crlf")
        return "\r\n";
    return std::nullopt;
}

// Walks the arguments, GNU style: options and FILE in any order, "--opt
// value" or "--opt=value", and "--" before a FILE that starts with a dash.
class Parser {
public:
    explicit Parser(std::span<const std::string_view> args) : args_(args) {}

    ParsedCommand parse()
    {
        ParsedCommand command;
        bool haveTable = false;
        bool haveFile = false;
        bool onlyFiles = false;
        while (at_ < args_.size()) {
            const std::string_view arg = args_[at_++];
            if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
                if (haveFile)
                    throw UsageError("extra operand " + quoteName(arg));
                command.options.file = std::string(arg);
                haveFile = true;
                continue;
            }
            const std::size_t equals = arg.find('=');
            const std::string_view option = arg.substr(0, equals);
            const bool attached = equals != std::string_view::npos;
            if (arg == "--") {
                onlyFiles = true;
            } else if (option == "--help" || option == "--version") {
                if (attached)
                    throw UsageError("option " + quoteName(option) + " doesn't allow an argument");
                command.action = option == "--help" ? CommandAction::ShowHelp : CommandAction::ShowVersion;
                return command;
            } else if (option == "--to") {
                const std::string_view name = value(arg, equals);
                const std::optional<TableKind> table = tableKindFromName(name);
                if (!table)
                    throw UsageError("unknown table " + quoteName(name));
                command.options.table = *table;
                haveTable = true;
            } else if (option == "--eol") {
                const std::string_view name = value(arg, equals);
                command.options.lineEnd = lineEndFromName(name);
                if (!command.options.lineEnd)
                    throw UsageError("unknown line end " + quoteName(name));
            } else {
                throw UsageError("unrecognized option " + quoteName(arg));
            }
        }
        if (!haveTable)
            throw UsageError("missing --to");
        return command;
    }

private:
    // The option's value: what follows its '=', or else the next argument.
    std::string_view value(std::string_view arg, std::size_t equals)
    {
        if (equals != std::string_view::npos)
            return arg.substr(equals + 1);
        if (at_ == args_.size())
            throw UsageError("option " + quoteName(arg) + " requires an argument");
        return args_[at_++];
    }

    std::span<const std::string_view> args_;
    std::size_t at_ = 0;
};

} // namespace

ParsedCommand parseCommandLine(std::span<const std::string_view> args) { return Parser(args).parse(); }

std::string_view helpText() { return kHelp; }

std::string versionText() { return "hexquill-convert (Hexquill) " HEXQUILL_VERSION "\n"; }

} // namespace hexquill
