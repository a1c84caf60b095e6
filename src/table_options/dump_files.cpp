#include "table_options/dump_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <system_error>

#include "cli/io_error.h"
#include "cli/quote.h"
#include "cli/whole_file.h"
#include "conversion/line_ends.h"
#include "conversion/utf8_text.h"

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

// The allocator may keep freed memory for the process: a text that was read
// and refused would go on taking as much as the file.
void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

std::filesystem::path bytesFileName(const std::filesystem::path& chosen, bool binaryFilter)
{
    if (!binaryFilter || chosen.filename().empty() || chosen.has_extension())
        return chosen;
    std::filesystem::path named = chosen;
    named += ".bin";
    return named;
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
    // The text is held once, at its size: a file the page cannot take is
    // refused as soon as that shows, and what was read of it is given back.
    char block[64 * 1024];
    std::string text;
    if (!error)
        text.reserve(static_cast<std::size_t>(
            fileSize <= capacity ? fileSize : std::min<std::uintmax_t>(fileSize, capacity + 4 + sizeof block)));
    std::size_t paneSize = 0;
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        const std::size_t before = text.size();
        text.append(block, static_cast<std::size_t>(in.gcount()));
        // A CR LF counts once; its CR may end the block before.
        const std::size_t from = before > 0 ? before - 1 : 0;
        paneSize += textSizeWithOneByteLineEnds(std::string_view(text).substr(from)) - (before - from);
        if (paneSize > capacity + 3) // the byte order mark, dropped below, counts for 3
            break;
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(kByteOrderMark))
        text.erase(0, kByteOrderMark.size());
    std::string refusal;
    if (in.bad())
        refusal = "the file could not be read";
    else if (textSizeWithOneByteLineEnds(text) > capacity)
        refusal = "the text is bigger than the input page holds (" + withSize(capacity) + " bytes)";
    else if (!isUtf8(text))
        refusal = "the file is not UTF-8 text";
    if (refusal.empty())
        return text;
    std::string().swap(text);
    giveBackFreedMemory();
    throw failed(refusal);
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
