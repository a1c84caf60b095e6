#include "output_sink.h"

#include <cstring>

namespace hexquill {

OutputSink::OutputSink(platform::Handle target, std::string_view lineEnd, std::size_t blockSize)
    : target_(target), expandLineEnds_(lineEnd == "\r\n"), blockSize_(blockSize),
      block_(std::make_unique_for_overwrite<char[]>(blockSize))
{
}

void OutputSink::write(std::string_view bytes)
{
    if (!expandLineEnds_) {
        append(bytes);
        return;
    }
    while (!bytes.empty()) {
        const void* lineFeed = std::memchr(bytes.data(), '\n', bytes.size());
        if (!lineFeed) {
            append(bytes);
            return;
        }
        const auto lineLength = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - bytes.data());
        append(bytes.substr(0, lineLength));
        append("\r\n");
        bytes.remove_prefix(lineLength + 1);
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
