#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>

#include "table_options/dump_files.h"
#include "tests/common/file_size_limit.h"
#include "tests/table_options/scratch_folder.h"
#include "tests/common/test_names.h"

namespace hexquill::options {
namespace {

void writeFile(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files against a capacity of 8: the text that fits is opened as it stands,
// the rest gets a message naming the file.
struct OpenCase {
    const char* what;
    std::string_view content;
    std::optional<std::string_view> opened; // nothing: refused
    std::string_view messagePart;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.what; }

class OpenDump : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenDump, TakesTheTextThatFitsTheInputPage)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path() / "dump.txt";
    writeFile(path, GetParam().content);
    if (GetParam().opened) {
        EXPECT_EQ(readDumpFile(path, 8), *GetParam().opened) << GetParam().what;
        return;
    }
    try {
        readDumpFile(path, 8);
        FAIL() << GetParam().what << ": opened";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'" + path.string() + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    }
}

const OpenCase kOpenCases[] = {
    {"empty", "", "", ""},
    {"exactly the capacity", "0123456\n", "0123456\n", ""},
    {"CR LF counts once", "012\r\n345\r\n", "012\r\n345\r\n", ""},
    {"a byte order mark is dropped", "\xEF\xBB\xBF" "0123456\n", "0123456\n", ""},
    {"multi-byte characters count in bytes", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", ""},
    {"one byte more", "012345678", std::nullopt, "bigger than the input page"},
    {"far bigger", "0123456789012345678901234567890123456789", std::nullopt, "40 bytes"},
    {"one multi-byte character more", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", std::nullopt, "bigger"},
    {"not UTF-8", "ab\xFF\xFE", std::nullopt, "not UTF-8"},
    {"a cut multi-byte character", "ab\xC3", std::nullopt, "not UTF-8"},
};

INSTANTIATE_TEST_SUITE_P(Files, OpenDump, testing::ValuesIn(kOpenCases), hexquill::test::CaseName());

TEST(OpenDump, AMissingFileIsNamed)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path() / "missing.txt";
    try {
        readDumpFile(path, 100);
        FAIL() << "opened";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing.txt'"), std::string::npos) << error.what();
    }
}

TEST(SaveBytes, WritesExactlyTheBytesOverWhatTheFileHeld)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path() / "out.bin";
    writeFile(path, std::string(1000, 'x'));
    std::vector<std::uint8_t> bytes(512);
    std::iota(bytes.begin(), bytes.end(), 0); // every value twice, "\n" and "\r\n" among them
    writeBytesFile(path, bytes);
    const std::string written = fileText(path);
    EXPECT_EQ(written, std::string(bytes.begin(), bytes.end()));

    writeBytesFile(path, {});
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(SaveBytes, AFileThatCannotBeWrittenIsNamed)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path() / "no folder" / "out.bin";
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    try {
        writeBytesFile(path, bytes);
        FAIL() << "written";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("out.bin'"), std::string::npos) << error.what();
    }
}

// What the folder holds besides the files named.
std::vector<std::string> othersIn(const std::filesystem::path& folder, std::initializer_list<std::string> named)
{
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(named.begin(), named.end(), name) == named.end())
            others.push_back(name);
    }
    return others;
}

// A disk that fills up in the middle of the save: the file keeps every byte
// it held, nothing is left beside it, and the message gives the reason.
TEST(SaveBytes, AWriteThatFailsLeavesTheFileAsItWas)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path() / "out.bin";
    std::string old(40000, '\0');
    std::iota(old.begin(), old.end(), 'a');
    writeFile(path, old);
    const std::vector<std::uint8_t> bytes(100000, 0x5A);
    std::string message;
    {
        const test::FileSizeLimit limit(65536);
        if (!limit.active())
            GTEST_SKIP() << "no limit on file sizes here";
        try {
            writeBytesFile(path, bytes);
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
    }
    EXPECT_EQ(message, "Cannot write " + shownFileName(path) + ": " + std::strerror(EFBIG));
    const std::string kept = fileText(path);
    EXPECT_TRUE(kept == old) << "the file holds " << kept.size() << " bytes";
    EXPECT_EQ(othersIn(folder.path(), {"out.bin"}), std::vector<std::string>{});
}

// The new bytes are all written before the name is replaced: where it
// cannot be (a folder has the name), the folder and its file stay.
TEST(SaveBytes, ANameThatCannotBeReplacedKeepsWhatItHeld)
{
    ScratchFolder folder;
    const std::filesystem::path taken = folder.path() / "taken";
    std::filesystem::create_directory(taken);
    writeFile(taken / "inside.txt", "kept");
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_THROW(writeBytesFile(taken, bytes), std::runtime_error);
    EXPECT_EQ(fileText(taken / "inside.txt"), "kept");
    EXPECT_EQ(othersIn(folder.path(), {"taken"}), std::vector<std::string>{});
}

// ".bin" is added as the desktop's save dialogs add the chosen filter's
// extension: only to a name without one, only with "Binary files" chosen.
TEST(SaveBytes, TheBinaryFilterAddsBinToANameWithoutExtension)
{
    using std::filesystem::path;
    const struct {
        path chosen;
        bool binaryFilter;
        path named;
    } cases[] = {
        {"out", true, "out.bin"},
        {path("dir.d") / "out", true, path("dir.d") / "out.bin"},
        {"out.bin", true, "out.bin"},
        {"out.dat", true, "out.dat"},
        {"archive.tar.gz", true, "archive.tar.gz"},
        {"out", false, "out"},
        {"out.dat", false, "out.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bytesFileName(c.chosen, c.binaryFilter), c.named) << c.chosen << " " << c.binaryFilter;
}

} // namespace
} // namespace hexquill::options
