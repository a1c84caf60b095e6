// The real hexquill-convert, started as a script would start it (under Wine
// in the Windows cross build): arguments, standard streams and exit codes.
#include <gtest/gtest.h>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

#include "tests/cli/cli_cases.h"
#include "tests/cli/scratch_file.h"
#include "tests/common/test_names.h"

using namespace hexquill::test;

namespace {

// Path of the built converter, supplied as a macro by the build.
const std::string kProgram = HEXQUILL_CONVERT_BINARY;

struct Result {
    int exitCode;
    std::string out, err;
};

// Runs the program with three scratch files as its standard streams; stdin holds stdinText, and
// out and err are read back after it exits.
Result runConverter(const std::vector<std::string>& args, std::string_view stdinText = {})
{
    const ScratchFile in(stdinText), out, err;
    const int code = runProgram(kProgram, args, {in.handle(), out.handle(), err.handle()});
    return {code, out.content(), err.content()};
}

class BinaryTableTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(BinaryTableTest, WritesEveryTableWithTheSystemsLineEndsOrLf)
{
    const ConversionCase& c = GetParam();
    const ScratchFile input(c.input);
    for (const auto& [name, expected] : tablesOf(c)) {
        SCOPED_TRACE(name);
        const Result fromFile = runConverter({"--to", name, input.path()});
        EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
        EXPECT_EQ(fromFile.out, withLineEnds(expected, kNativeLineEnd));

        const Result fromStdin = runConverter({"--to", name, "--eol", "lf"}, c.input);
        EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
        EXPECT_EQ(fromStdin.out, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BinaryTableTest, testing::ValuesIn(kConversionCases),
                         hexquill::test::CaseName());

TEST(Binary, StandardStreamsCarryBytesUnchanged)
{
    // Text mode would end the input at Ctrl-Z and turn CR LF into LF.
    const Result result = runConverter({"--to", "vb", "--eol", "lf"}, "00401000  55 \x1A" "8\r\n00401008  8B\r\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The \x1A byte reaches the output inside the second entry, and CR LF input still gives three
    // entries, so neither stream altered the bytes.
    EXPECT_EQ(result.out, "table(1) = &H55\ntable(2) = &H\x1A" "8\ntable(3) = &H8B\n");
}

class BinaryFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(BinaryFailureTest, ExitCodeAndMessageAsInProcess)
{
    // Every failing command gets a valid dump on standard input, so each failure comes from the
    // arguments or the named file, never from empty input.
    const Result result = runConverter(GetParam().args, "00401000  55\n");
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    expectFailureMessage(GetParam(), result.err, kNativeLineEnd);
    // A failure writes nothing to standard output.
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(Failures, BinaryFailureTest, testing::ValuesIn(kFailureCases),
                         hexquill::test::CaseName());

TEST(Binary, FileNamesInAnyScript)
{
    const ConversionCase& c = conversionCase("worked_example");
    // The file name carries Cyrillic and CJK characters as UTF-8, so the argument must reach the
    // file system unchanged for the read to succeed.
    const ScratchFile dump(c.input, "-\xD0\xB4\xD0\xB0\xD0\xBC\xD0\xBF-\xE6\x97\xA5.txt"); // -дамп-日.txt
    const Result converted = runConverter({"--to", "cpp", dump.path()});
    EXPECT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_EQ(converted.out, c.cppTable);

    const std::string missing = dump.path() + ".\xD0\xBD\xD0\xB5\xD1\x82"; // .нет
    const Result failed = runConverter({"--to", "cpp", missing});
    EXPECT_EQ(failed.exitCode, 1);
    // The missing name must come back in the message byte for byte, inside quotes.
    EXPECT_TRUE(failed.err.starts_with("hexquill-convert: '" + missing + "': ")) << failed.err;
}

TEST(Binary, ClosedPipeIsAWriteError)
{
    const std::unique_ptr<FailingOutput> pipe = closedPipe();
    // This test needs a closed pipe and has no skip path, unlike the in-process write tests.
    ASSERT_TRUE(pipe);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--to", "asm"}, {"--help"}}) {
        SCOPED_TRACE(args.front());
        const ScratchFile in("00401000  55 8B EC 83 C4 F0 B8 00  U.......\n"), err;
        // Both a table and --help must notice the failed write and exit with 1, not 0.
        EXPECT_EQ(runProgram(kProgram, args, {in.handle(), pipe->handle(), err.handle()}), 1);
        expectWriteErrorMessage(err.content(), kNativeLineEnd);
    }
}

} // namespace

#ifdef __linux__
// Output goes out in blocks larger than a pipe's usual 64 KiB: the converter
// widens the pipe it writes to, and never narrows one.
constexpr int kWidePipe = 1 << 20;

// The pipe's size after the converter wrote to it, or -1 where the system
// gives no pipe of the size asked for.
int pipeSizeAfterConverting(int before)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    int after = -1;
    // F_SETPIPE_SZ returns the size actually set, which may differ from the size asked for; the
    // converter runs only when the pipe is exactly `before` bytes, otherwise -1 is returned.
    if (::fcntl(ends[1], F_SETPIPE_SZ, before) == before) {
        const ScratchFile in("00401000  55\n"), err;
        EXPECT_EQ(runProgram(kProgram, {"--to", "vb"}, {in.handle(), ends[1], err.handle()}), 0) << err.content();
        // Both ends share one pipe buffer, so the read end reports the size the converter left on
        // the write end.
        after = ::fcntl(ends[0], F_GETPIPE_SZ);
    }
    ::close(ends[0]);
    ::close(ends[1]);
    return after;
}

TEST(Binary, WidensThePipeItWritesTo)
{
    // A 64 KiB pipe must be widened to exactly 1 MiB.
    EXPECT_EQ(pipeSizeAfterConverting(64 << 10), kWidePipe);
}

TEST(Binary, NeverNarrowsAWiderPipe)
{
    const int after = pipeSizeAfterConverting(4 * kWidePipe);
    // Linux caps the pipe size an unprivileged process may set, so a 4 MiB pipe may not be
    // available.
    if (after < 0)
        GTEST_SKIP() << "the system gives no pipe wider than " << kWidePipe << " bytes here";
    EXPECT_EQ(after, 4 * kWidePipe);
}
#endif
