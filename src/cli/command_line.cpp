#include "cli/command_line.h"

#include <hexquill_version.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "cli/option_values.h"
#include "cli/quote.h"
#include "conversion/writers/byte_writers.h"

namespace hexquill {

namespace {

constexpr std::string_view kHelp =
    "Usage: hexquill-convert --to OUTPUT [--from FORMAT] [OPTION]... [FILE]\n"
    "Turns hex dumps into source-code byte tables or back into bytes.\n"
    "Reads FILE, or standard input when FILE is absent or -, and writes to\n"
    "standard output, or to the file -o names.\n"
    "\n"
    "Outputs:\n"
    "  --to asm      one db line per dump line:       db 055h,08Bh,0ECh\n"
    "  --to cpp      one C++ array on one line:        BYTE table[2] = {0x55,0x8B}\n"
    "                (a blank first, no line end after it)\n"
    "  --to delphi   one assignment per byte:         table[1] := $55;\n"
    "  --to vb       one assignment per byte:         table(1) = &H55\n"
    "  --to hex      a plain hex stream, 32 bytes a line\n"
    "  --to bin      the bytes themselves\n"
    "\n"
    "The bytes in a language (16 bytes a line unless said otherwise):\n"
    "  --to c          const unsigned char data[] = { 0x55, ... }; and data_len\n"
    "  --to cpp-array  constexpr std::array<std::uint8_t, 3> data{ 0x55, ... };\n"
    "                  (over 64 KiB: a plain array made one by std::bit_cast)\n"
    "  --to csharp     static readonly byte[] data = { 0x55, ... };\n"
    "  --to java       static final byte[] data = { 0x55, (byte) 0x8B, ... };\n"
    "                  (over 2048 bytes: hex strings read by java.util.HexFormat)\n"
    "  --to kotlin     val data = byteArrayOf(0x55, 0x8B.toByte(), ...)\n"
    "                  (over 2048 bytes: hex in raw strings, decoded on load)\n"
    "  --to rust       static data: &[u8] = &[0x55, ...];\n"
    "  --to go         var data = []byte{ 0x55, ... }\n"
    "  --to python     data = bytes([0x55, ...])\n"
    "  --to js         const data = new Uint8Array([0x55, ...]);\n"
    "  --to ts         the same text: TypeScript infers the type\n"
    "  --to pascal     const data: array of Byte = [$55, ...];\n"
    "  --to vbnet      Dim data As Byte() = { &H55, ... }\n"
    "  --to nasm       data: db 0x55, ...  and  data_len equ $ - data\n"
    "  --to masm       data LABEL BYTE  db 055h, ...  and  data_len EQU $ - data\n"
    "  --to gas        data: .byte 0x55, ...  and  .set data_len, . - data\n"
    "  --to lua        local data = { 0x55, ... }\n"
    "  --to cstring    const char data[] = \"U\\x8B\\xEC\"; and data_len\n"
    "  --to base64     Base64, lines of 76 characters (57 bytes)\n"
    "Table options for these:\n"
    "  --name NAME     the table's name (default data), a valid identifier\n"
    "  --per-line N    bytes per line: 1 to 65536 (Java, Kotlin: 16384; MASM: 84;\n"
    "                  Base64: a multiple of 3 up to 196608)\n"
    "  --case upper|lower  case of hex digits (default upper)\n"
    "  --decimal       decimal values instead of hex in lists of numbers\n"
    "  --no-length     no data_len symbol (c, cstring, nasm, masm, gas)\n"
    "  --escape-all    every byte of the C string as an escape, printable ones too\n"
    "An option an output does not use is an error.\n"
    "\n"
    "Without --from the four tables read Trivo data's fixed columns as ever;\n"
    "every other output, and the tables with --from, read a dump:\n"
    "  --from auto       tell the format from the text (the default)\n"
    "  --from FORMAT     trivo, windbg (db dw dd dc dq), gdb (x/x, p/x), lldb\n"
    "                    (memory read), xxd (also -g -e -c -a -u -d), hex (plain\n"
    "                    hex, C lists, \\x escapes), hexdump (-C, hd), od (-t x1),\n"
    "                    r2 (px), wireshark (tshark -x, Copy as Hex), pwntools,\n"
    "                    base64, ihex (Intel HEX), srec (Motorola S-records)\n"
    "  --gaps stop       a gap, overlap or backward address stops the reading\n"
    "                    (the default)\n"
    "  --gaps join       take the bytes as they come\n"
    "  --gaps fill=XX    fill a gap with the byte XX\n"
    "  --fill XX         read unreadable memory (?" "?) as the byte XX\n"
    "  --endian little|big  the byte order of values wider than a byte, and of\n"
    "                    xxd groups the ASCII column cannot tell (default: little\n"
    "                    for WinDbg, gdb and lldb; asked for where the text does\n"
    "                    not tell, as for od and such xxd groups)\n"
    "  --strict          an ASCII column that contradicts its bytes is an error\n"
    "  --join-tables     read several tables of one text one after the other\n"
    "                    (a second table is an error otherwise)\n"
    "  --max-repeat SIZE the most bytes one '*' line, <repeats N times> or filled\n"
    "                    gap may stand for (default 1G; K, M, G: KiB, MiB, GiB)\n"
    "These read a dump: with the four tables they need --from.\n"
    "\n"
    "  -o, --output FILE  write to FILE, which takes the output only once all of\n"
    "                it is written: if the reading stops or a write fails, FILE\n"
    "                keeps what it held (standard output, and a FIFO or device as\n"
    "                FILE, are written as the output goes)\n"
    "  --eol lf      end the output's lines with LF (the default, but on Windows)\n"
    "  --eol crlf    end the output's lines with CR LF (the default on Windows)\n"
    "  --help        show this help\n"
    "  --version     show the version\n"
    "\n"
    "Messages name the line: hexquill-convert: FILE:LINE: message.\n"
    "Exit status: 0 converted, 1 FILE could not be read, a dump could not be read,\n"
    "the output could not be written or is the input, 2 the command line was wrong.\n";

// The tables of dump text, in TableKind's order.
constexpr std::string_view kTextTables[] = {"asm", "cpp", "delphi", "vb"};

bool isByteWriter(std::string_view name)
{
    for (const ByteWriterInfo& writer : byteWriters())
        if (writer.name == name)
            return true;
    return false;
}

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
        bool haveFrom = false;
        // The options only the byte writers take, and those only a dump's reading does.
        std::vector<std::pair<std::string_view, WriterOption>> writerOptions;
        std::optional<std::string_view> readOption;
        bool haveFile = false;
        bool haveOutput = false;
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
            } else if (option == "--from") {
                const std::string_view name = value(arg, equals);
                const auto names = dumpFormatNames();
                if (std::find(names.begin(), names.end(), name) == names.end())
                    throw UsageError("unknown dump format " + quoteName(name));
                command.options.read.from = std::string(name);
                haveFrom = true;
            } else if (option == "--gaps") {
                const std::string_view rule = value(arg, equals);
                if (rule == "stop") {
                    command.options.read.gaps = GapRule::Stop;
                } else if (rule == "join") {
                    command.options.read.gaps = GapRule::Join;
                } else if (rule.starts_with("fill=") && byteFromHex(rule.substr(5))) {
                    command.options.read.gaps = GapRule::Fill;
                    command.options.read.gapFill = *byteFromHex(rule.substr(5));
                } else {
                    throw UsageError("unknown gap rule " + quoteName(rule) + " (stop, join or fill=XX)");
                }
                readOption = readOption.value_or(option);
            } else if (option == "--fill") {
                const std::string_view byte = value(arg, equals);
                command.options.read.unreadableFill = byteFromHex(byte);
                if (!command.options.read.unreadableFill)
                    throw UsageError("not a byte in hex: " + quoteName(byte));
                readOption = readOption.value_or(option);
            } else if (option == "--endian") {
                const std::string_view order = value(arg, equals);
                if (order == "little")
                    command.options.read.endian = Endian::Little;
                else if (order == "big")
                    command.options.read.endian = Endian::Big;
                else
                    throw UsageError("unknown byte order " + quoteName(order) + " (little or big)");
                readOption = readOption.value_or(option);
            } else if (option == "--max-repeat") {
                const std::string_view text = value(arg, equals);
                const std::optional<std::uint64_t> size = sizeFromText(text);
                if (!size)
                    throw UsageError("invalid --max-repeat " + quoteName(text) +
                                     " (a size in bytes, K, M or G after it for KiB, MiB, GiB)");
                command.options.read.maxRepeat = *size;
                readOption = readOption.value_or(option);
            } else if (option == "--strict") {
                if (attached)
                    throw UsageError("option " + quoteName(option) + " doesn't allow an argument");
                command.options.read.strict = true;
                readOption = readOption.value_or(option);
            } else if (option == "--join-tables") {
                if (attached)
                    throw UsageError("option " + quoteName(option) + " doesn't allow an argument");
                command.options.read.joinTables = true;
                readOption = readOption.value_or(option);
            } else if (option == "--name") {
                command.options.writer.name = std::string(value(arg, equals));
                writerOptions.emplace_back(option, TakesName);
            } else if (option == "--per-line") {
                const std::string_view text = value(arg, equals);
                command.options.writer.perLine = perLineFromText(text);
                if (!command.options.writer.perLine)
                    throw UsageError("invalid --per-line " + quoteName(text) + " (a count of bytes, 1 or more)");
                writerOptions.emplace_back(option, TakesPerLine);
            } else if (option == "--case") {
                const std::string_view name = value(arg, equals);
                const std::optional<HexCase> hexCase = hexCaseFromName(name);
                if (!hexCase)
                    throw UsageError("unknown case " + quoteName(name) + " (upper or lower)");
                command.options.writer.hexCase = *hexCase;
                writerOptions.emplace_back(option, TakesCase);
            } else if (option == "--decimal" || option == "--no-length" || option == "--escape-all") {
                if (attached)
                    throw UsageError("option " + quoteName(option) + " doesn't allow an argument");
                if (option == "--decimal") {
                    command.options.writer.base = ValueBase::Decimal;
                    writerOptions.emplace_back(option, TakesDecimal);
                } else if (option == "--no-length") {
                    command.options.writer.lengthSymbol = false;
                    writerOptions.emplace_back(option, TakesNoLength);
                } else {
                    command.options.writer.escapeAll = true;
                    writerOptions.emplace_back(option, TakesEscapeAll);
                }
            } else if (option == "--output" || option == "-o" || (arg.starts_with("-o") && !arg.starts_with("--"))) {
                const std::string_view name = option.starts_with("--") ? value(arg, equals)
                                              : arg.size() > 2        ? arg.substr(2)
                                                                      : value(arg, std::string_view::npos);
                if (haveOutput)
                    throw UsageError("option '--output' given more than once");
                if (name.empty())
                    throw UsageError("option '--output' requires a file name");
                if (name != "-")
                    command.options.output = std::string(name);
                haveOutput = true;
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
        command.options.readDump = haveFrom || command.options.byteWriter.has_value();
        const std::string table(kTextTables[static_cast<std::size_t>(command.options.table)]);
        if (command.options.byteWriter) {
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

std::string outputNames()
{
    std::string names;
    for (const std::string_view table : kTextTables)
        names += std::string(table) + ", ";
    for (const ByteWriterInfo& writer : byteWriters())
        names += std::string(writer.name) + ", ";
    names.resize(names.size() - 2);
    return names;
}

std::string_view helpText() { return kHelp; }

std::string versionText() { return "hexquill-convert (Hexquill) " HEXQUILL_VERSION "\n"; }

} // namespace hexquill
