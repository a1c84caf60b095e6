// The input read through a mapped window or in pieces from a pipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "cli/input_reader.h"
#include "conversion/streaming/stream_converter.h"
#include "tests/cli/scratch_file.h"
#include "tests/common/test_names.h"

using namespace hexquill;
using namespace hexquill::test;

namespace {

// Sizes in mapping granularities (4 KiB pages on Linux, 64 KiB on Windows)
// plus bytes, so that window edges fall where the cases say on every system.
struct ReaderCase {
    const char* name;
    std::size_t granules, extraBytes; // the file's size
    std::size_t startGranules, startBytes; // where the input stands when reading starts
    std::size_t windowGranules;
    std::size_t piece;
};

const ReaderCase kReaderCases[] = {
    {"empty", 0, 0, 0, 0, 1, 4096},
    {"less_than_a_granule", 0, 100, 0, 0, 1, 4096},
    {"exactly_one_window", 2, 0, 0, 0, 2, 1u << 20},
    {"several_windows_and_a_partial_one", 3, 123, 0, 0, 1, 1000},
    {"pieces_smaller_than_a_line", 1, 45, 0, 0, 1, 7},
    {"start_inside_the_first_granule", 2, 10, 0, 7, 1, 1000},
    {"start_past_a_window", 3, 50, 1, 5, 1, 4096},
    {"start_at_the_end", 1, 20, 1, 20, 1, 4096},
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

// Bytes of every value, line ends among them.
std::string contentOf(std::size_t size)
{
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        content[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return content;
}

// Everything the reader gives from here on; every piece within its size.
std::string readAll(InputReader& reader, std::size_t pieceSize)
{
    std::string all;
    for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next()) {
        EXPECT_LE(piece.size(), pieceSize);
        all += piece;
    }
    EXPECT_TRUE(reader.next().empty()) << "the end is given again";
    return all;
}

class InputReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(InputReaderTest, FileGivesItsBytesFromWhereItStandsOnceAndAgainAfterRestart)
{
    const ReaderCase& c = GetParam();
    const std::size_t granule = platform::mappingGranularity();
    const std::string content = contentOf(c.granules * granule + c.extraBytes);
    const std::size_t start = c.startGranules * granule + c.startBytes;
    const ScratchFile file(content);
    platform::seekFile(file.handle(), start);

    const InputReader::Sizes sizes{.window = c.windowGranules * granule, .piece = c.piece};
    InputReader reader(file.handle(), sizes);
    ASSERT_TRUE(reader.fileBytes().has_value());
    EXPECT_EQ(*reader.fileBytes(), content.size() - start);
    EXPECT_EQ(readAll(reader, c.piece), content.substr(start));
    EXPECT_EQ(platform::filePosition(file.handle()), content.size()) << "left after what was read";

    reader.restart();
    EXPECT_EQ(readAll(reader, c.piece), content.substr(start));
}

TEST_P(InputReaderTest, PipeGivesTheSameBytes)
{
    const ReaderCase& c = GetParam();
    const std::size_t granule = platform::mappingGranularity();
    const std::string content = contentOf(c.granules * granule + c.extraBytes);
    if (content.size() > (60u << 10))
        GTEST_SKIP() << "more than a pipe holds";
    const Handle pipe = pipeHolding(content);
    const InputReader::Sizes sizes{.window = c.windowGranules * granule, .piece = c.piece};
    {
        InputReader reader(pipe, sizes);
        EXPECT_FALSE(reader.fileBytes().has_value());
        EXPECT_EQ(readAll(reader, c.piece), content);
    }
    platform::close(pipe);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputReaderTest, testing::ValuesIn(kReaderCases),
                         hexquill::test::CaseName());

// A file that grows between windows is read to its new end, as reading it
// piece by piece would.
TEST(InputReaderFile, GrowingFileIsReadToItsEndAsItStands)
{
    const std::size_t granule = platform::mappingGranularity();
    const std::string first = contentOf(2 * granule);
    const std::string more(granule + 9, 'x');
    const ScratchFile file(first);
    InputReader reader(file.handle(), {.window = granule, .piece = granule});
    std::string all(reader.next());
    platform::seekFile(file.handle(), first.size());
    platform::writeAll(file.handle(), more);
    all += readAll(reader, granule);
    EXPECT_EQ(all, first + more);
}

#ifndef _WIN32
// Another program cuts the file short while a window of it is mapped: the
// reading stops with an error, where the bytes gone read as zeros, instead of
// the process ending on SIGBUS. (Windows refuses such a cut.)
class InputReaderCut : public testing::TestWithParam<std::size_t> {};

TEST_P(InputReaderCut, StopsTheReadingWithAnError)
{
    const std::size_t granule = platform::mappingGranularity();
    const ScratchFile file(std::string(4 * granule, 'x'));
    InputReader reader(file.handle(), {.window = 4 * granule, .piece = granule});
    EXPECT_FALSE(reader.next().empty());
    const std::size_t cutTo = GetParam() == 0 ? 0 : 4 * granule - GetParam();
    ASSERT_EQ(::truncate(file.path().c_str(), static_cast<off_t>(cutTo)), 0);
    std::size_t zeros = 0;
    EXPECT_THROW(
        for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next())
            zeros += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\0'));
        , InputChanged);
    EXPECT_GT(zeros, 0u) << "the bytes past the cut were read";
}

// Cut to nothing (the pages after the first fault), and inside the last page
// of the window (its end reads as zeros without a fault).
INSTANTIATE_TEST_SUITE_P(Cuts, InputReaderCut, testing::Values(std::size_t{0}, std::size_t{100}),
                         hexquill::test::ValueName());
#endif

// Files such as Linux's /proc/self/status say they hold nothing, and give
// text when read.
TEST(InputReaderFile, FileThatSaysItIsEmptyIsStillRead)
{
    platform::Handle status = 0;
    try {
        status = platform::openForReading("/proc/self/status");
    } catch (const std::exception&) {
        GTEST_SKIP() << "no /proc here";
    }
    std::string text;
    {
        InputReader reader(status);
        text = readAll(reader, InputReader::Sizes{}.piece);
    }
    platform::close(status);
    EXPECT_TRUE(text.starts_with("Name:")) << text.substr(0, 40);
}

} // namespace
