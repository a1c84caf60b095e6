#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "conversion_cases.h"
#include "convert_command.h"

extern char** environ;

using namespace hexquill;

namespace {

// An anonymous in-memory file, for standard input, output and errors.
class MemFile {
public:
    explicit MemFile(std::string_view content = {}) : fd_(memfd_create("hexquill-test", 0))
    {
        if (!content.empty() && ::write(fd_, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            ADD_FAILURE() << "could not fill the test file";
        ::lseek(fd_, 0, SEEK_SET);
    }
    ~MemFile() { ::close(fd_); }
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;

    int fd() const { return fd_; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    std::string content() const
    {
        std::string text;
        std::array<char, 4096> block;
        ssize_t got;
        for (off_t at = 0; (got = ::pread(fd_, block.data(), block.size(), at)) > 0; at += got)
            text.append(block.data(), static_cast<std::size_t>(got));
        return text;
    }

private:
    int fd_;
};

struct Result {
    int exitCode;
    std::string out, err;
};

Result run(std::vector<std::string_view> args, std::string_view stdinText = {})
{
    MemFile in(stdinText), out, err;
    const int code = runConvertCommand(args, {in.fd(), out.fd(), err.fd()});
    return {code, out.content(), err.content()};
}

// Runs the real program, as a script would.
Result runBinary(std::vector<std::string> args, int stdinFd, int stdoutFd)
{
    MemFile err;
    std::vector<char*> argv{const_cast<char*>(HEXQUILL_CONVERT_BINARY)};
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, HEXQUILL_CONVERT_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, {}, "spawn failed"};
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), {}, err.content()};
}

class CliTableTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(CliTableTest, WritesExactlyWhatTheOutputPaneHolds)
{
    const ConversionCase& c = GetParam();
    const std::pair<const char*, std::string_view> tables[] = {
        {"asm", c.asmTable}, {"cpp", c.cppTable}, {"delphi", c.delphiTable}, {"vb", c.vbTable}};
    for (const auto& [name, expected] : tables) {
        MemFile input(c.input);
        const std::string path = input.path();
        const Result fromFile = run({"--to", name, path});
        EXPECT_EQ(fromFile.exitCode, 0) << name << fromFile.err;
        EXPECT_EQ(fromFile.out, expected) << name;

        const Result fromStdin = run({"--to", name, "-"}, c.input);
        EXPECT_EQ(fromStdin.out, expected) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CliTableTest, testing::ValuesIn(kConversionCases),
                         [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST(CliBinary, ConvertsStandardInputToStandardOutput)
{
    const ConversionCase& c = kConversionCases[4]; // the worked example
    MemFile in(c.input), out;
    const Result result = runBinary({"--to=cpp"}, in.fd(), out.fd());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(out.content(), c.cppTable);
}

TEST(CliBinary, ClosedPipeIsAWriteErrorNotSuccess)
{
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    ::close(pipeFds[0]);
    MemFile in("00401000  55 8B EC 83 C4 F0 B8 00  U.......\n");
    const Result result = runBinary({"--to", "asm"}, in.fd(), pipeFds[1]);
    ::close(pipeFds[1]);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "hexquill-convert: write error: Broken pipe\n");
}

struct ErrorCase {
    const char* name;
    std::vector<std::string_view> args;
    int exitCode;
    std::string_view errStart; // the first line of the message
};

const ErrorCase kErrorCases[] = {
    {"no_table", {}, 2, "hexquill-convert: choose a table with --to\nUsage: hexquill-convert --to"},
    {"no_table_for_a_file", {"dump.txt"}, 2, "hexquill-convert: choose a table with --to\n"},
    {"unknown_table", {"--to", "pascal"}, 2, "hexquill-convert: unknown table 'pascal'\nUsage:"},
    {"empty_table", {"--to="}, 2, "hexquill-convert: unknown table ''\n"},
    {"to_without_value", {"--to"}, 2, "hexquill-convert: --to needs a table"},
    {"unknown_option", {"--to", "vb", "-x"}, 2, "hexquill-convert: unknown option '-x'\n"},
    {"two_files", {"--to", "vb", "a", "b"}, 2, "hexquill-convert: only one FILE can be converted at a time\n"},
    {"missing_file", {"--to", "vb", "no-such-dump.txt"}, 1,
     "hexquill-convert: no-such-dump.txt: No such file or directory\n"},
    {"directory", {"--to", "asm", "/"}, 1, "hexquill-convert: /: Is a directory\n"},
};

class CliErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(CliErrorTest, ReportsOnStandardErrorWithItsExitCode)
{
    const Result result = run(GetParam().args, "00401000  55\n");
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_TRUE(result.err.starts_with(GetParam().errStart)) << result.err;
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(Errors, CliErrorTest, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(Cli, HelpAndVersionGoToStandardOutput)
{
    const Result help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: hexquill-convert --to asm|cpp|delphi|vb [FILE]\n"));
    EXPECT_EQ(help.err, "");

    const Result version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "hexquill-convert (Hexquill) 0.2a\n");
}

TEST(Cli, DashDashLetsAFileStartWithADash)
{
    const Result result = run({"--to", "asm", "--", "-"}, "00401000  55\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "db 055h\n");
}

TEST(Cli, FullDiskIsReported)
{
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0)
        GTEST_SKIP() << "no /dev/full here";
    MemFile in("00401000  55 8B EC 83 C4 F0 B8 00  U.......\n"), err;
    const std::vector<std::string_view> args{"--to", "delphi"};
    const int code = runConvertCommand(args, {in.fd(), full, err.fd()});
    ::close(full);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.content(), "hexquill-convert: write error: No space left on device\n");
}

} // namespace

namespace {

// A file too big to keep its C++ table in memory is counted first and then
// streamed: the table must be the same as ever.
TEST(CliBigFile, CppTableOfABigFileIsCountedThenStreamed)
{
    const std::string line = "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n";
    const std::size_t lines = (70u << 20) / line.size();
    std::string dump;
    dump.reserve(lines * line.size());
    for (std::size_t i = 0; i < lines; ++i)
        dump += line;
    MemFile input(dump), output, errors;
    dump = std::string();

    const std::vector<std::string_view> args{"--to", "cpp"};
    ASSERT_EQ(runConvertCommand(args, {input.fd(), output.fd(), errors.fd()}), 0) << errors.content();

    const std::string head = " BYTE table[" + std::to_string(lines * 8) + "] = {";
    const std::string table = output.content();
    ASSERT_EQ(table.size(), head.size() + lines * 8 * 5);
    EXPECT_EQ(table.substr(0, head.size() + 20), head + "0x55,0x8B,0xEC,0x83,");
    EXPECT_EQ(table.substr(table.size() - 20), "0xC4,0xF0,0xB8,0x00}");
    for (std::size_t at = head.size(); at + 40 < table.size(); at += 40)
        ASSERT_EQ(table.compare(at, 40, "0x55,0x8B,0xEC,0x83,0xC4,0xF0,0xB8,0x00,"), 0) << "at " << at;
}

} // namespace
