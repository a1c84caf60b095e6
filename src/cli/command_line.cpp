/*
 * Turns hexquill-convert's arguments into a ParsedCommand. Parser walks the arguments once and
 * dispatches each on its option name: --to, --output and --eol are handled here, and the table and
 * reading options go through the option table's rows, which fill a TableOptions. --help and
 * --version return at once. After the walk come the checks that span options: --to is required,
 * options for byte writers need a byte writer that takes them, and reading options need the input
 * to be read as a dump. outputNames and versionText give the text that help and --version print.
 */
#include "cli/command_line.h"

#include <hexquill_version.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "cli/option_table.h"
#include "cli/quote.h"
#include "conversion/writers/byte_writers.h"

namespace hexquill {

namespace {

// A linear search of the byte writers by their --to name.
bool isByteWriter(std::string_view name)
{
    for (const ByteWriterInfo& writer : byteWriters())
        if (writer.name == name)
            return true;
    return false;
}

// Any other name gives nothing, which the --eol branch turns into a usage error.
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
        // Options seen go into local flags and lists, because several rules can only be checked
        // once every argument has been seen.
        ParsedCommand command;
        options::TableOptions settings;
        bool haveTable = false;
        bool haveFrom = false;
        // The options only the byte writers take, and those only a dump's reading does.
        std::vector<std::pair<std::string_view, WriterOption>> writerOptions;
        std::optional<std::string_view> readOption;
        bool haveFile = false;
        bool haveOutput = false;
        bool onlyFiles = false;
        while (at_ < args_.size()) {
            const std::string_view arg = args_[at_++];
            // After "--", every argument is a FILE, and so is "-" alone, which means standard
            // input; a second FILE is an error.
            if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
                if (haveFile)
                    throw UsageError("extra operand " + quoteName(arg));
                command.options.file = std::string(arg);
                haveFile = true;
                continue;
            }
            // "--to=cpp" splits into the option "--to" and an attached value; without '=', the
            // option is the whole argument.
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
                // A second --to is refused, so a table name and a byte writer never both come from
                // the command line.
                const std::string_view name = value(arg, equals);
                if (haveTable)
                    throw UsageError("option '--to' given more than once");
                const std::optional<TableKind> table = tableKindFromName(name);
                if (table) {
                    command.options.table = *table;
                    command.options.byteWriter.reset();
                } else if (isByteWriter(name)) {
                    command.options.byteWriter = std::string(name);
                } else {
                    throw UsageError("unknown table " + quoteName(name) + " (valid: " + outputNames() + ")");
                }
                haveTable = true;
            } else if (const options::OptionRow* row = options::findOption(option); row && row->read) {
                std::string text(row->textBefore);
                if (row->argument.empty() && attached)
                    throw UsageError("option " + quoteName(option) + " doesn't allow an argument");
                if (!row->argument.empty())
                    text += value(arg, equals);
                if (const std::optional<std::string> problem = row->read(text, settings))
                    throw UsageError(std::string(row->flag) + ": " + *problem);
                if (row->takes != 0)
                    writerOptions.emplace_back(row->flag, static_cast<WriterOption>(row->takes));
                else if (row->field == options::OptionField::Format)
                    haveFrom = true;
                else
                    readOption = readOption.value_or(row->flag);
            } else if (option == "--output" || option == "-o" || (arg.starts_with("-o") && !arg.starts_with("--"))) {
                // The forms are "--output=F", "--output F", "-oF" and "-o F": the first takes the
                // value after '=', the third the rest of the argument, and the fourth the next
                // argument.
                const std::string_view name = option.starts_with("--") ? value(arg, equals)
                                              : arg.size() > 2        ? arg.substr(2)
                                                                      : value(arg, std::string_view::npos);
                if (haveOutput)
                    throw UsageError("option '--output' given more than once");
                if (name.empty())
                    throw UsageError("option '--output' requires a file name");
                // "-" counts as giving --output but leaves output unset, which is standard output.
                if (name != "-")
                    command.options.output = std::string(name);
                haveOutput = true;
            } else if (option == "--eol") {
                const std::string_view name = value(arg, equals);
                // --eol may be given more than once; the last valid name wins.
                command.options.lineEnd = lineEndFromName(name);
                if (!command.options.lineEnd)
                    throw UsageError("unknown line end " + quoteName(name));
            } else {
                throw UsageError("unrecognized option " + quoteName(arg));
            }
        }
        // This is checked only after the walk, so --to may come after FILE.
        if (!haveTable)
            throw UsageError("missing --to");
        command.options.read = std::move(settings.reading);
        command.options.writer = std::move(settings.writing);
        // A dump is read when --from is given or when the output is a byte writer.
        command.options.readDump = haveFrom || command.options.byteWriter.has_value();
        // The table's name is only used in the messages below, found by indexing tableWriters with
        // the table kind.
        const std::string table(tableWriters()[static_cast<std::size_t>(command.options.table)].name);
        if (command.options.byteWriter) {
            // Each byte-writer option must be one that the chosen writer takes, and then the
            // options as a whole must pass checkWriterOptions.
            for (const auto& [option, bit] : writerOptions)
                if (!writerTakes(*command.options.byteWriter, bit))
                    throw UsageError("option " + quoteName(option) + " does not apply to --to " +
                                     *command.options.byteWriter);
            if (const auto problem = checkWriterOptions(*command.options.byteWriter, command.options.writer))
                throw UsageError(*problem);
        } else if (!writerOptions.empty()) {
            throw UsageError("option " + quoteName(writerOptions.front().first) +
                             " applies to the language outputs, not to --to " + table);
        } else if (readOption && !command.options.readDump) {
            throw UsageError("option " + quoteName(*readOption) + " reads a dump: --to " + table +
                             " reads one with --from, and Trivo data's columns without it");
        }
        return command;
    }

private:
    // The option's value: what follows its '=', or else the next argument.
    std::string_view value(std::string_view arg, std::size_t equals)
    {
        // The next argument is taken even if it starts with a dash, so "--to --help" names a table
        // called "--help".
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

// Lists the tables first, then the byte writers, each followed by ", ".
std::string outputNames()
{
    std::string names;
    for (const ByteWriterInfo& table : tableWriters())
        names += std::string(table.name) + ", ";
    for (const ByteWriterInfo& writer : byteWriters())
        names += std::string(writer.name) + ", ";
    // Drops the last ", ".
    names.resize(names.size() - 2);
    return names;
}

// The version macro is joined to the literals at compile time.
std::string versionText() { return "hexquill-convert (Hexquill) " HEXQUILL_VERSION "\n"; }

} // namespace hexquill
