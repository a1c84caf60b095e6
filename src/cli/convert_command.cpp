/*
 * Runs hexquill-convert from parsed arguments to exit status. After help or version, it opens the
 * input, refuses an output that is the input file itself, and writes either to standard output or
 * to a file that is committed only after a conversion that does not throw. readAndWrite reads the
 * input as a dump into a byte writer or table writer; convert streams the fixed-column input
 * through a StreamConverter. Each kind of failure is caught in one place and becomes a message on
 * the error stream and exit status 1; usage errors give 2.
 */
#include "cli/convert_command.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/input_reader.h"
#include "cli/io_error.h"
#include "cli/output_sink.h"
#include "cli/quote.h"
#include "cli/remedy_hint.h"
#include "cli/whole_file.h"
#include "conversion/readers/dump_reading.h"
#include "conversion/streaming/stream_converter.h"
#include "conversion/writers/byte_writers.h"
#include "conversion/writers/trivo_table_writer.h"

namespace hexquill {

namespace {

constexpr std::string_view kProgram = "hexquill-convert";

// Messages end with the platform's own line end, whatever --eol says.
std::string messageLine(std::string_view text) { return std::string(text) + std::string(platform::nativeLineEnd()); }

void report(const platform::Streams& streams, std::string_view problem)
{
    platform::writeMessage(streams.errors, messageLine(std::string(kProgram) + ": " + std::string(problem)));
}

int usageError(const platform::Streams& streams, std::string_view problem)
{
    // Unlike other failures, a usage error adds a line pointing to --help and exits with 2.
    platform::writeMessage(streams.errors,
                           messageLine(std::string(kProgram) + ": " + std::string(problem)) +
                               messageLine("Try '" + std::string(kProgram) + " --help' for more information."));
    return 2;
}

int writeError(const platform::Streams& streams, const WriteError& error)
{
    report(streams, std::string("write error: ") + error.what());
    return 1;
}

// Help and version go out like the table, so that a failed write is
// reported too.
int show(const platform::Streams& streams, std::string_view text)
{
    try {
        OutputSink output(streams.output, platform::nativeLineEnd());
        output.write(text);
        output.flush();
    } catch (const WriteError& error) {
        return writeError(streams, error);
    }
    return 0;
}

class InputFile {
public:
    // Closes its handle on destruction and cannot be copied, so each handle is closed once.
    explicit InputFile(const std::string& name) : handle_(platform::openForReading(name)) {}
    ~InputFile() { platform::close(handle_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    platform::Handle handle() const { return handle_; }

private:
    platform::Handle handle_;
};

void convert(const ConvertOptions& options, platform::Handle input, platform::Handle output)
{
    // --eol if it was given, otherwise the platform's line end.
    OutputSink sink(output, options.lineEnd.value_or(platform::nativeLineEnd()));
    StreamConverter converter(options.table, sink);
    InputReader reader(input);
    const std::optional<std::uint64_t> fileBytes = reader.fileBytes();
    if (fileBytes && options.table == TableKind::Cpp && *fileBytes > platform::cppTableHeldAtMost()) {
        // The C++ table's head holds the byte count. A file too big to hold
        // its table is counted first and then gone over again to stream the
        // table, so that memory stays flat; a mapped file is not read twice.
        TableByteCounter counter;
        for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next())
            counter.feed(piece);
        converter.expectByteCount(counter.finish());
        reader.restart();
    } else if (fileBytes) {
        converter.expectInputSize(static_cast<std::size_t>(*fileBytes));
    }
    for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next())
        converter.feed(piece);
    // finish writes the table's end into the sink, so the flush must come after it.
    converter.finish();
    sink.flush();
}

// The input's name as messages put it before ":LINE:": as given, unless it
// needs quoting to stay one line.
std::string inputLabel(const std::string& file)
{
    // "data.txt" quotes to "'data.txt'", so it stays "data.txt"; a name that quotes any other way
    // is shown quoted.
    const std::string quoted = quoteName(file);
    return quoted == "'" + file + "'" ? file : quoted;
}

std::string lineLabel(const std::string& file, std::uint64_t line)
{
    std::string label = inputLabel(file);
    if (line != 0) {
        label += ':';
        label += std::to_string(line);
    }
    label += ": ";
    return label;
}

// Reads the input as a dump and hands its bytes to the chosen output.
void readAndWrite(const ConvertOptions& options, platform::Handle inputHandle, const platform::Streams& streams)
{
    // Raw bytes must not have their 0x0A expanded.
    const std::string_view lineEnd = options.byteWriter == "bin" ? std::string_view("\n")
                                                              : options.lineEnd.value_or(platform::nativeLineEnd());
    OutputSink sink(streams.output, lineEnd);
    // Without a byte writer, the table named by --to is the writer, which is how --from with a
    // table output is written.
    const std::string_view name = options.byteWriter ? std::string_view(*options.byteWriter)
                                                     : tableWriters()[static_cast<std::size_t>(options.table)].name;
    const std::unique_ptr<ByteReceiver> writer = makeByteWriter(name, options.writer, sink);
    // Warnings are reported as they arise, labelled with their line, and reading goes on.
    DumpReader reader(options.read, *writer, [&](const DumpWarning& warning) {
        report(streams, lineLabel(options.file, warning.line) + "warning: " + warning.message);
    });
    InputReader input(inputHandle);
    for (std::string_view piece = input.next(); !piece.empty(); piece = input.next())
        reader.feed(piece);
    const DumpSummary summary = reader.finish();
    // The note about passed-over text comes after the output has been flushed.
    sink.flush();
    if (const std::string passed = summary.describePassedOver(); !passed.empty())
        report(streams, inputLabel(options.file) + ": " + passed);
}

} // namespace

int runConvertCommand(std::span<const std::string_view> args, const platform::Streams& streams)
{
    ParsedCommand command;
    try {
        command = parseCommandLine(args);
    } catch (const UsageError& error) {
        return usageError(streams, error.what());
    }
    if (command.action == CommandAction::ShowHelp)
        return show(streams, helpText());
    if (command.action == CommandAction::ShowVersion)
        return show(streams, versionText());

    const ConvertOptions& options = command.options;
    const bool fromStdin = options.file == "-";
    // The name used in read and file messages: "standard input", or the quoted file name.
    const std::string inputName = fromStdin ? std::string("standard input") : quoteName(options.file);
    try {
        std::optional<InputFile> inputFile;
        if (!fromStdin)
            inputFile.emplace(options.file);
        const platform::Handle input = inputFile ? inputFile->handle() : streams.input;
        // Output appended to its own input would never end.
        if (const std::optional<platform::FileId> inputId = platform::regularFileId(input)) {
            const std::optional<platform::FileId> outputId =
                options.output ? platform::regularFileId(*options.output) : platform::regularFileId(streams.output);
            if (outputId == inputId) {
                report(streams, inputName + ": input file is output file");
                return 1;
            }
        }
        std::optional<WholeFile> outputFile;
        // Opened only after the same-file check, so a refused run does not create the output file.
        if (options.output)
            outputFile.emplace(*options.output);
        // Only the output handle is swapped, so warnings and errors still go to the original error
        // stream.
        platform::Streams to = streams;
        if (outputFile)
            to.output = outputFile->handle();
        if (options.readDump)
            readAndWrite(options, input, to);
        else
            convert(options, input, to.output);
        // Reached only when nothing above threw, so a failed conversion leaves no partial output
        // file.
        if (outputFile)
            outputFile->commit();
    } catch (const ReadError& error) {
        report(streams, inputName + ": " + error.what());
        return 1;
    } catch (const DumpError& error) {
        // A dump error carries its line and a hint taken from the error's remedy.
        report(streams, lineLabel(options.file, error.line()) + error.what() + remedyHint(error));
        return 1;
    } catch (const EmptyTableError& error) {
        report(streams, inputLabel(options.file) + ": " + error.what());
        return 1;
    } catch (const TableLimitError& error) {
        report(streams, inputLabel(options.file) + ": " + error.what());
        return 1;
    } catch (const InputChanged& error) {
        report(streams, inputName + ": " + error.what());
        return 1;
    } catch (const WriteError& error) {
        // When -o was given, the message names the output file in front of the write error.
        if (options.output)
            return writeError(streams, WriteError(quoteName(*options.output) + ": " + error.what()));
        return writeError(streams, error);
    } catch (const std::bad_alloc&) {
        report(streams, "memory exhausted");
        return 1;
    }
    return 0;
}

} // namespace hexquill
