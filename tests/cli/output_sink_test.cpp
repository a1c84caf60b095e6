/*
 * Checks OutputSink, which is given a file handle, a line end and a block size, takes text in
 * pieces through write and puts it in the file once flush is called. The parameterised test writes
 * every piece of kPieces and flushes, then compares the file with the joined pieces passed through
 * withLineEnds. Block sizes of 1, 2 and 7 put block edges inside lines and next to line ends,
 * while 64 KiB holds the whole text at once. The last test shows that a write below the block size
 * reaches the file only on flush.
 */
#include <gtest/gtest.h>

#include "cli/output_sink.h"
#include "tests/cli/cli_cases.h"
#include "tests/cli/scratch_file.h"
#include "tests/common/test_names.h"

using namespace hexquill;
using namespace hexquill::test;

namespace {

// Pieces as the converter writes them: lines cut anywhere, line ends at the
// start and end of a piece and next to each other, lines shorter and longer
// than eight bytes, one piece larger than any small block, and nothing at all.
const std::vector<std::string> kPieces = {"db 055h",
                                          "\n",
                                          "db 0",
                                          "8Bh\ndb 0ECh\n",
                                          "",
                                          "\ntable(1) = &H55\ntable(2) = &H8B\n\n\n",
                                          std::string(300, 'x') + "\n" + std::string(5, 'y'),
                                          "\n\n",
                                          "0123456\n01234567\n012345678\n",
                                          "end"};

// One run of the sink: the block size it is built with and the line end each "\n" must become.
struct SinkCase {
    std::size_t blockSize;
    std::string_view lineEnd;
};

// Prints a case as, for example, "7 crlf" when a run fails.
void PrintTo(const SinkCase& c, std::ostream* os)
{
    *os << c.blockSize << (c.lineEnd == "\n" ? " lf" : " crlf");
}

class OutputSinkTest : public testing::TestWithParam<SinkCase> {};

TEST_P(OutputSinkTest, WritesEveryByteInOrderWithTheLineEndChosen)
{
    // The expected file is every piece joined in order, with its line ends converted afterwards by
    // withLineEnds.
    std::string written;
    for (const std::string& piece : kPieces)
        written += piece;
    const ScratchFile file;
    OutputSink sink(file.handle(), GetParam().lineEnd, GetParam().blockSize);
    for (const std::string& piece : kPieces)
        sink.write(piece);
    // Without the flush the last partial block could still be held, as HoldsOutputUntilFlushed
    // shows for a short write.
    sink.flush();
    EXPECT_EQ(file.content(), withLineEnds(written, GetParam().lineEnd));
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, OutputSinkTest,
                         testing::Values(SinkCase{1, "\n"}, SinkCase{1, "\r\n"}, SinkCase{2, "\r\n"},
                                         SinkCase{7, "\n"}, SinkCase{7, "\r\n"}, SinkCase{64u << 10, "\n"},
                                         SinkCase{64u << 10, "\r\n"}),
                         [](const auto& info) {
                             return std::to_string(info.param.blockSize) + (info.param.lineEnd == "\n" ? "_lf" : "_crlf");
                         });

// Eight bytes stay under the 64-byte block, so the file is still empty after write; flush then
// writes them with "\n" turned into "\r\n".
TEST(OutputSink, HoldsOutputUntilFlushed)
{
    const ScratchFile file;
    OutputSink sink(file.handle(), "\r\n", 64);
    sink.write("db 055h\n");
    EXPECT_EQ(file.content(), "");
    sink.flush();
    EXPECT_EQ(file.content(), "db 055h\r\n");
}

} // namespace
