/*
 * Implements ScratchFile. The constructor picks a random name in the temporary directory and
 * writes the content through an ofstream that is closed before the file is opened again with
 * openReadWrite. The destructor closes that handle, then removes the file. Paths are kept as UTF-8
 * strings and go through fromUtf8 for each filesystem call.
 */
#include "tests/cli/scratch_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace hexquill::test {

namespace {

// Passing the bytes as char8_t makes path read them as UTF-8 rather than in the system's narrow
// encoding.
std::filesystem::path fromUtf8(std::string_view path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string uniquePath(std::string_view nameEnd)
{
    // A single generator, seeded once, serves every call, so two scratch files made in one run get
    // different numbers.
    static std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("hexquill-test-" + std::to_string(random()));
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end()) + std::string(nameEnd);
}

} // namespace

ScratchFile::ScratchFile(std::string_view content, std::string_view nameEnd) : path_(uniquePath(nameEnd))
{
    // The temporary ofstream closes at the end of this statement, so the content is in the file
    // before the handle opens it at its start.
    std::ofstream(fromUtf8(path_), std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    handle_ = openReadWrite(path_);
}

ScratchFile::~ScratchFile()
{
    platform::close(handle_);
    // A failure to remove is ignored, so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove(fromUtf8(path_), ignored);
}

std::string ScratchFile::content() const
{
    std::ifstream file(fromUtf8(path_), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

} // namespace hexquill::test
