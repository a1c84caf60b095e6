#include "convert_command.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "fd_stream.h"
#include "stream_converter.h"

namespace hexquill {

namespace {

constexpr std::string_view kProgram = "hexquill-convert";
// The largest file whose C++ table is kept in memory (about as many bytes as
// the file) instead of counted first.
constexpr off_t kHoldAtMost = 64 << 20;
constexpr std::string_view kVersion = "hexquill-convert (Hexquill) 0.2a\n";
constexpr std::string_view kUsage =
    "Usage: hexquill-convert --to asm|cpp|delphi|vb [FILE]\n"
    "Turns debugger hex-dump lines into a source-code byte table.\n"
    "Reads FILE, or standard input when FILE is absent or -, and writes the\n"
    "table to standard output.\n"
    "\n"
    "  --to asm      one db line per dump line:       db 055h,08Bh,0ECh\n"
    "  --to cpp      one C++ array on a single line:  BYTE table[3] = {0x55,0x8B,0xEC}\n"
    "  --to delphi   one assignment per byte:         table[1] := $55;\n"
    "  --to vb       one assignment per byte:         table(1) = &H55\n"
    "  --help        show this help\n"
    "  --version     show the version\n";

// Messages go out unbuffered; a failure to write them cannot be reported.
void say(int fd, std::string_view text)
{
    try {
        FdSink sink(fd, 0);
        sink.write(text);
    } catch (const IoError&) {
    }
}

int usageError(const CommandStreams& streams, std::string_view problem)
{
    std::string message(kProgram);
    message += ": ";
    message += problem;
    message += '\n';
    message += kUsage;
    say(streams.errors, message);
    return 2;
}

struct Options {
    std::optional<TableKind> kind;
    std::string file = "-";
};

// Returns an exit code when the command ends here (help, version, usage error).
std::optional<int> parse(std::span<const std::string_view> args, const CommandStreams& streams, Options& options)
{
    bool haveFile = false;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::optional<std::string_view> tableName;
        if (!onlyFiles && arg == "--help") {
            say(streams.output, kUsage);
            return 0;
        } else if (!onlyFiles && arg == "--version") {
            say(streams.output, kVersion);
            return 0;
        } else if (!onlyFiles && arg == "--") {
            onlyFiles = true;
            continue;
        } else if (!onlyFiles && arg == "--to") {
            if (i + 1 == args.size())
                return usageError(streams, "--to needs a table: asm, cpp, delphi or vb");
            tableName = args[++i];
        } else if (!onlyFiles && arg.starts_with("--to=")) {
            tableName = arg.substr(5);
        } else if (!onlyFiles && arg.size() > 1 && arg.front() == '-') {
            return usageError(streams, "unknown option '" + std::string(arg) + "'");
        } else {
            if (haveFile)
                return usageError(streams, "only one FILE can be converted at a time");
            options.file = std::string(arg);
            haveFile = true;
            continue;
        }
        options.kind = tableKindFromName(*tableName);
        if (!options.kind)
            return usageError(streams, "unknown table '" + std::string(*tableName) + "'");
    }
    if (!options.kind)
        return usageError(streams, "choose a table with --to");
    return std::nullopt;
}

class InputFile {
public:
    explicit InputFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~InputFile()
    {
        if (owned_)
            ::close(fd_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
    bool owned_;
};

} // namespace

int runConvertCommand(std::span<const std::string_view> args, const CommandStreams& streams)
{
    Options options;
    if (const auto done = parse(args, streams, options))
        return *done;

    const bool fromStdin = options.file == "-";
    const std::string inputName = fromStdin ? std::string("standard input") : options.file;
    const int fd = fromStdin ? streams.input : ::open(options.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        say(streams.errors, std::string(kProgram) + ": " + inputName + ": " + std::strerror(errno) + "\n");
        return 1;
    }
    InputFile input(fd, !fromStdin);

    FdSink output(streams.output);
    StreamConverter converter(*options.kind, output);
    std::vector<char> block(64u << 10);
    const auto readAll = [&](auto&& consume) {
        while (const std::size_t got = readSome(input.fd(), block.data(), block.size()))
            consume(std::string_view(block.data(), got));
    };
    try {
        struct stat status;
        const bool regularFile = ::fstat(input.fd(), &status) == 0 && S_ISREG(status.st_mode);
        if (regularFile && *options.kind == TableKind::Cpp && status.st_size > kHoldAtMost &&
            ::lseek(input.fd(), 0, SEEK_CUR) == 0) {
            // The C++ table's head holds the byte count. A big file is counted
            // first and then read again to stream the table, so that memory
            // stays flat; a smaller one is kept, which is quicker.
            TableByteCounter counter;
            readAll([&](std::string_view chunk) { counter.feed(chunk); });
            converter.expectByteCount(counter.finish());
            if (::lseek(input.fd(), 0, SEEK_SET) != 0)
                throw ReadError(std::strerror(errno));
        } else if (regularFile) {
            converter.expectInputSize(static_cast<std::size_t>(status.st_size));
        }
        readAll([&](std::string_view chunk) { converter.feed(chunk); });
        converter.finish();
        output.flush();
    } catch (const ReadError& error) {
        say(streams.errors, std::string(kProgram) + ": " + inputName + ": " + error.what() + "\n");
        return 1;
    } catch (const InputChanged& error) {
        say(streams.errors, std::string(kProgram) + ": " + inputName + ": " + error.what() + "\n");
        return 1;
    } catch (const WriteError& error) {
        say(streams.errors, std::string(kProgram) + ": write error: " + error.what() + "\n");
        return 1;
    }
    return 0;
}

} // namespace hexquill
