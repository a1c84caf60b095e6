#include "dump_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "io_error.h"
#include "quote.h"
#include "utf8_text.h"
#include "whole_file.h"

namespace hexquill::options {

namespace {

bool isUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80)
            return false;
        at += length;
    }
    return true;
}

std::string withSize(std::uintmax_t bytes)
{
    std::string text;
    appendDecimal(text, static_cast<long long>(bytes));
    return text;
}

} // namespace

std::size_t paneSizeOf(std::string_view text)
{
    std::size_t size = text.size();
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
        --size;
    return size;
}

std::string shownFileName(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return quoteName(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

std::string readDumpFile(const std::filesystem::path& path, std::size_t capacity)
{
    const auto failed = [&](const std::string& why) {
        return std::runtime_error("Cannot open " + shownFileName(path) + ": " + why);
    };
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw failed(std::strerror(errno));
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    // Each byte takes at least half a byte of the capacity (CR LF counts
    // once), so a file over twice the capacity is refused unread.
    if (!error && fileSize / 2 > capacity)
        throw failed("the file holds " + withSize(fileSize) + " bytes; the input page holds " +
                     withSize(capacity));
    std::string text;
    char block[64 * 1024];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(in.gcount()));
        if (text.size() / 2 > capacity)
            break;
    }
    if (in.bad())
        throw failed("the file could not be read");
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(kByteOrderMark))
        text.erase(0, kByteOrderMark.size());
    if (paneSizeOf(text) > capacity)
        throw failed("the text is bigger than the input page holds (" + withSize(capacity) + " bytes)");
    if (!isUtf8(text))
        throw failed("the file is not UTF-8 text");
    return text;
}

void writeBytesFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    const std::u8string name = path.u8string();
    try {
        writeWholeFile(std::string(reinterpret_cast<const char*>(name.data()), name.size()),
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const WriteError& error) {
        throw std::runtime_error("Cannot write " + shownFileName(path) + ": " + error.what());
    }
}

} // namespace hexquill::options
