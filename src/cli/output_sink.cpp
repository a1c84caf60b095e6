#include "cli/output_sink.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace hexquill {

namespace {

// Copies text to out with each LF as CR LF; out has room for twice the text.
// Returns the end of what was written.
char* copyWithCrLf(std::string_view text, char* out)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: copy them, and if one is a LF, put CR LF in
        // its place and go on after it. The lowest flagged byte of the test
        // below is exactly the first LF.
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t highBits = ones * 0x80u;
        constexpr std::uint64_t lineFeeds = ones * '\n';
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            std::memcpy(out, at, 8);
            const std::uint64_t zeroWhereLineFeed = word ^ lineFeeds;
            const std::uint64_t found = (zeroWhereLineFeed - ones) & ~zeroWhereLineFeed & highBits;
            if (found == 0) {
                at += 8;
                out += 8;
                continue;
            }
            const int lineFeed = std::countr_zero(found) / 8;
            out[lineFeed] = '\r';
            out[lineFeed + 1] = '\n';
            at += lineFeed + 1;
            out += lineFeed + 2;
        }
    }
    for (; at != end; ++at) {
        *out = '\r';
        out += *at == '\n';
        *out++ = *at;
    }
    return out;
}

} // namespace

OutputSink::OutputSink(platform::Handle target, std::string_view lineEnd, std::size_t blockSize)
    : target_(target), expandLineEnds_(lineEnd == "\r\n"), blockSize_(std::max<std::size_t>(blockSize, 2)),
      block_(std::make_unique_for_overwrite<char[]>(blockSize_))
{
}

void OutputSink::write(std::string_view bytes)
{
    if (!expandLineEnds_) {
        append(bytes);
        return;
    }
    // Each byte may become two: expand as much as surely fits.
    while (!bytes.empty()) {
        if (blockSize_ - used_ < 2)
            flush();
        const std::size_t piece = std::min(bytes.size(), (blockSize_ - used_) / 2);
        used_ = static_cast<std::size_t>(copyWithCrLf(bytes.substr(0, piece), block_.get() + used_) - block_.get());
        bytes.remove_prefix(piece);
    }
}

void OutputSink::append(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (used_ + bytes.size() > blockSize_) {
        flush();
        if (bytes.size() >= blockSize_) {
            platform::writeAll(target_, bytes);
            return;
        }
    }
    std::memcpy(block_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void OutputSink::flush()
{
    const std::size_t pending = used_;
    used_ = 0;
    platform::writeAll(target_, std::string_view(block_.get(), pending));
}

} // namespace hexquill
