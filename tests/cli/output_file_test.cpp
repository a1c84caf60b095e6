// -o FILE: the output file takes the output whole or keeps what it held;
// an output that is the input is refused.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/convert_command.h"
#include "tests/cli/command_run.h"
#include "tests/cli/scratch_file.h"
#include "tests/cli/test_platform.h"
#include "tests/common/file_size_limit.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace hexquill;
using namespace hexquill::test;

namespace {

std::filesystem::path fromUtf8(std::string_view path) { return std::u8string(path.begin(), path.end()); }

// Files beside path whose names hold its name: what a write may have left.
std::vector<std::string> leftBeside(const std::string& path)
{
    const std::filesystem::path file = fromUtf8(path);
    const std::string name = file.filename().string();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string other = entry.path().filename().string();
        if (other != name && other.find(name) != std::string::npos)
            left.push_back(other);
    }
    return left;
}

// A file named beside a scratch file, holding content, and not held open
// (Windows replaces no file that is open), removed at the end.
class OutputName {
public:
    explicit OutputName(std::string_view content) : path_(scratch_.path() + ".out")
    {
        std::ofstream(fromUtf8(path_), std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    ~OutputName()
    {
        std::error_code ignored;
        std::filesystem::remove(fromUtf8(path_), ignored);
    }
    OutputName(const OutputName&) = delete;
    OutputName& operator=(const OutputName&) = delete;

    const std::string& path() const { return path_; }
    std::string content() const
    {
        std::ifstream file(fromUtf8(path_), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

private:
    const ScratchFile scratch_;
    std::string path_;
};

// An xxd dump of lines full lines, then a gap: a table of its bytes is far
// more than one block of output when the reading stops.
std::string dumpWithAGapAtTheEnd(int lines)
{
    std::string dump;
    char line[80];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, "%08x: 4142 4344 4546 4748 494a 4b4c 4d4e 4f50  ABCDEFGHIJKLMNOP\n", i * 16);
        dump += line;
    }
    return dump + "10000000: 41  A\n";
}

TEST(OutputFile, TakesWhatStandardOutputWouldHave)
{
    const std::string dump = "00000000: 5589 e5c3 0a0d  U.....\n";
    const OutputName output("old content, longer than the new");
    for (const std::string_view to : {"c", "bin", "cpp"}) {
        SCOPED_TRACE(to);
        const CommandResult expected = runCommand({"--to", to, "--from", "xxd"}, dump);
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        const CommandResult written = runCommand({"--to", to, "--from", "xxd", "-o", output.path()}, dump);
        EXPECT_EQ(written.exitCode, 0) << written.err;
        EXPECT_EQ(written.out, "");
        EXPECT_EQ(output.content(), expected.out);
        EXPECT_EQ(leftBeside(output.path()), std::vector<std::string>{});
    }
    // The four tables of Trivo data's columns too.
    const std::string trivo = "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n";
    const CommandResult table = runCommand({"--to", "delphi", "--output", output.path()}, trivo);
    EXPECT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(output.content(), runCommand({"--to", "delphi"}, trivo).out);
    const CommandResult dash = runCommand({"--to", "c", "-o", "-"}, dump);
    EXPECT_EQ(dash.exitCode, 0) << dash.err;
    EXPECT_EQ(dash.out, runCommand({"--to", "c"}, dump).out);
}

// Each way the output can fail leaves the old file byte for byte, and no
// file beside it.
TEST(OutputFile, AReadingThatStopsKeepsTheOldFile)
{
    const ScratchFile input(dumpWithAGapAtTheEnd(40000));
    const OutputName output("int kept;\n");
    for (const std::string_view option : {"-o", "--output"}) {
        const CommandResult result = runCommand({"--to", "c", option, output.path(), input.path()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(":40001: gap: "), std::string::npos) << result.err;
        EXPECT_EQ(output.content(), "int kept;\n");
        EXPECT_EQ(leftBeside(output.path()), std::vector<std::string>{});
    }
}

TEST(OutputFile, AWriteThatFailsKeepsTheOldFileAndSaysWhy)
{
    const ScratchFile input(dumpWithAGapAtTheEnd(40000).substr(0, 40000 * 68));
    const std::string old(40000, 'o');
    const OutputName output(old);
    CommandResult result;
    {
        const FileSizeLimit limit(65536);
        if (!limit.active())
            GTEST_SKIP() << "no limit on file sizes here";
        result = runCommand({"--to", "hex", "-o", output.path(), input.path()});
    }
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "hexquill-convert: write error: '" + output.path() + "': " + std::strerror(EFBIG) +
                              std::string(kNativeLineEnd));
    EXPECT_TRUE(output.content() == old);
    EXPECT_EQ(leftBeside(output.path()), std::vector<std::string>{});
}

TEST(OutputFile, ANameThatCannotBeReplacedIsAWriteError)
{
    const ScratchFile input("00000000: 4142  AB\n");
    const std::filesystem::path folder = fromUtf8(input.path() + ".folder");
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "inside.txt") << "kept";
    const std::string name = input.path() + ".folder";
    const CommandResult result = runCommand({"--to", "bin", "-o", name, input.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.starts_with("hexquill-convert: write error: '" + name + "': ")) << result.err;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::ifstream inside(folder / "inside.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inside), {}), "kept");
    inside.close();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(leftBeside(name), std::vector<std::string>{});
}

#ifndef _WIN32
// A FIFO is written where it is, as a pipe is: never replaced by a file.
TEST(OutputFile, AFifoIsWrittenAsItGoes)
{
    const ScratchFile input("00000000: 4142  AB\n");
    const std::string fifo = input.path() + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open for reading and writing, it takes the output without a reader waiting.
    const int held = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const CommandResult result = runCommand({"--to", "hex", "--eol", "lf", "-o", fifo, input.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    char got[16] = {};
    EXPECT_EQ(::read(held, got, sizeof got), 5);
    EXPECT_EQ(std::string(got), "4142\n");
    struct stat status {};
    EXPECT_EQ(::stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ::close(held);
    ::unlink(fifo.c_str());
}
#endif

// hexquill-convert --to hex f >> f would grow f without end.
TEST(OutputFile, AnOutputThatIsTheInputIsRefused)
{
    const std::string dump = "00000000: 4142  AB\n";
    const ScratchFile file(dump);
    const std::string refused = "hexquill-convert: '" + file.path() + "': input file is output file" +
                                std::string(kNativeLineEnd);
    {
        SCOPED_TRACE("standard output appends to the file read");
        const ScratchFile err;
        const Handle appended = openReadWrite(file.path());
        platform::seekFile(appended, dump.size());
        const std::string_view args[] = {"--to", "hex", file.path()};
        const int code = runConvertCommand(args, {file.handle(), appended, err.handle()});
        platform::close(appended);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(err.content(), refused);
    }
    {
        SCOPED_TRACE("standard input and output are the one file");
        const ScratchFile err;
        const std::string_view args[] = {"--to", "hex"};
        const int code = runConvertCommand(args, {file.handle(), file.handle(), err.handle()});
        EXPECT_EQ(code, 1);
        EXPECT_EQ(err.content(), "hexquill-convert: standard input: input file is output file" +
                                     std::string(kNativeLineEnd));
    }
    {
        SCOPED_TRACE("-o names the input");
        const CommandResult result = runCommand({"--to", "hex", "-o", file.path(), file.path()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, refused);
    }
    EXPECT_EQ(file.content(), dump);
}

} // namespace
