// The command run in this process, on files and pipes of the test's own.
#include <gtest/gtest.h>

#include <algorithm>

#include <hexquill_version.h>

#include "cli/convert_command.h"
#include "tests/cli/cli_cases.h"
#include "tests/cli/command_run.h"
#include "tests/cli/scratch_file.h"
#include "tests/common/test_names.h"

using namespace hexquill;
using namespace hexquill::test;

namespace {


class CommandTableTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(CommandTableTest, WritesWhatTheOutputPaneHoldsWithTheChosenLineEnds)
{
    const ConversionCase& c = GetParam();
    for (const auto& [name, expected] : tablesOf(c)) {
        SCOPED_TRACE(name);
        const ScratchFile input(c.input);
        const CommandResult fromFile = runCommand({"--to", name, "--eol", "lf", input.path()});
        EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
        EXPECT_EQ(fromFile.out, expected);

        // Only the output is compared here; the same input already ran cleanly in the first run.
        const CommandResult nativeEnds = runCommand({"--to", name}, c.input);
        EXPECT_EQ(nativeEnds.out, withLineEnds(expected, kNativeLineEnd));

        const CommandResult piped = runCommand({"--to", name, "--eol", "lf"}, c.input, StandardInput::Pipe);
        EXPECT_EQ(piped.exitCode, 0) << piped.err;
        EXPECT_EQ(piped.out, expected);

        // "-" names standard input, and --to=... after the operand is still read as an option.
        const CommandResult crlf = runCommand({"--eol=crlf", "-", "--to=" + std::string(name)}, c.input);
        EXPECT_EQ(crlf.exitCode, 0) << crlf.err;
        EXPECT_EQ(crlf.out, withLineEnds(expected, "\r\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandTableTest, testing::ValuesIn(kConversionCases),
                         hexquill::test::CaseName());

class CommandFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(CommandFailureTest, ReportsOneLineOnStandardErrorWithItsExitCode)
{
    const FailureCase& c = GetParam();
    // runCommand takes views, so these point into c.args, which outlives the call.
    const std::vector<std::string_view> args(c.args.begin(), c.args.end());
    // A valid dump on standard input, so each failure comes from the arguments alone.
    const CommandResult result = runCommand(args, "00401000  55\n");
    EXPECT_EQ(result.exitCode, c.exitCode);
    // Errors use the native line end, since this run passes no --eol.
    expectFailureMessage(c, result.err, kNativeLineEnd);
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(Failures, CommandFailureTest, testing::ValuesIn(kFailureCases),
                         hexquill::test::CaseName());

TEST(Command, HelpAndVersionGoToStandardOutput)
{
    const std::string eol(kNativeLineEnd);
    const CommandResult help = runCommand({"--to", "vb", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // --help wins over a valid --to and is written with the native line end.
    EXPECT_TRUE(help.out.starts_with("Usage: hexquill-convert --to OUTPUT [--from FORMAT] [OPTION]... [FILE]" + eol)) << help.out;
    std::size_t lineEnds = 0;
    for (std::size_t at = help.out.find(eol); at != std::string::npos; at = help.out.find(eol, at + 1))
        ++lineEnds;
    // Every LF in the help belongs to a native line end. With CRLF there is no bare LF; with LF
    // the two counts are trivially equal.
    EXPECT_EQ(lineEnds, static_cast<std::size_t>(std::count(help.out.begin(), help.out.end(), '\n')));
    // Help goes to standard output alone; nothing reaches standard error.
    EXPECT_EQ(help.err, "");

    const CommandResult version = runCommand({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "hexquill-convert (Hexquill) " HEXQUILL_VERSION + eol);
}

TEST(Command, DashDashEndsTheOptions)
{
    const ScratchFile dashFile("00401000  8B\n", "-x");
    // After "--" the path of a file named "-x" is an operand, not an option.
    const CommandResult file = runCommand({"--to", "asm", "--eol", "lf", "--", dashFile.path()});
    EXPECT_EQ(file.out, "db 08Bh\n");

    // A "-" after "--" still means standard input.
    const CommandResult dash = runCommand({"--to", "asm", "--eol", "lf", "--", "-"}, "00401000  55\n");
    EXPECT_EQ(dash.exitCode, 0);
    EXPECT_EQ(dash.out, "db 055h\n");
}

struct FailingOutputKind {
    const char* name;
    // Returns null where the platform offers no output of this kind; the test then skips.
    std::unique_ptr<FailingOutput> (*open)();
};

void PrintTo(const FailingOutputKind& kind, std::ostream* os) { *os << kind.name; }

const FailingOutputKind kFailingOutputs[] = {{"closed_pipe", closedPipe}, {"full_device", fullDevice}};

class CommandWriteErrorTest : public testing::TestWithParam<FailingOutputKind> {};

TEST_P(CommandWriteErrorTest, TableHelpAndVersionReportIt)
{
    const std::unique_ptr<FailingOutput> output = GetParam().open();
    if (!output)
        GTEST_SKIP() << "no " << GetParam().name << " here";
    // The table and both informational commands must each report the failed write with exit code
    // 1.
    const std::vector<std::vector<std::string_view>> commands = {{"--to", "delphi"}, {"--help"}, {"--version"}};
    for (const std::vector<std::string_view>& args : commands) {
        SCOPED_TRACE(args.front());
        ScratchFile in("00401000  55 8B EC 83 C4 F0 B8 00  U.......\n"), err;
        EXPECT_EQ(runConvertCommand(args, {in.handle(), output->handle(), err.handle()}), 1);
        expectWriteErrorMessage(err.content(), kNativeLineEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, CommandWriteErrorTest, testing::ValuesIn(kFailingOutputs),
                         hexquill::test::CaseName());

// A file too big to keep its C++ table in memory is counted first and then
// streamed: the table must be the same as ever.
TEST(CommandBigFile, CppTableOfABigFileIsCountedThenStreamed)
{
    const std::string line = "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n";
    // Each dump line is 44 bytes and holds 8 bytes of data, so 70 MiB / 44 gives 1668189 lines and
    // 13345512 bytes.
    const std::size_t lines = (70u << 20) / line.size();
    std::string dump;
    dump.reserve(lines * line.size());
    for (std::size_t i = 0; i < lines; ++i)
        dump += line;
    ScratchFile input(dump), output, errors;
    // The dump is freed before the run, so the test's copy does not add to the memory the command
    // uses.
    dump = std::string();

    const std::vector<std::string_view> args{"--to", "cpp"};
    ASSERT_EQ(runConvertCommand(args, {input.handle(), output.handle(), errors.handle()}), 0) << errors.content();

    // For the count above this is " BYTE table[13345512] = {".
    const std::string head = " BYTE table[" + std::to_string(lines * 8) + "] = {";
    const std::string table = output.content();
    // Every byte takes 5 characters, "0x55," and so on, and the last ends with "}" instead of ",",
    // so the size is exact.
    ASSERT_EQ(table.size(), head.size() + lines * 8 * 5);
    EXPECT_EQ(table.substr(0, head.size() + 20), head + "0x55,0x8B,0xEC,0x83,");
    EXPECT_EQ(table.substr(table.size() - 20), "0xC4,0xF0,0xB8,0x00}");
    // Checks each 40-character block of eight values; at + 40 < size leaves out the last block,
    // which ends in "}" and is checked above.
    for (std::size_t at = head.size(); at + 40 < table.size(); at += 40)
        ASSERT_EQ(table.compare(at, 40, "0x55,0x8B,0xEC,0x83,0xC4,0xF0,0xB8,0x00,"), 0) << "at " << at;
}

} // namespace
