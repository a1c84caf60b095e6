#include "cli/input_reader.h"

#include <algorithm>

#include "conversion/streaming/stream_converter.h"

namespace hexquill {

InputReader::InputReader(platform::Handle input, const Sizes& sizes)
    : input_(input), pieceSize_(std::max<std::size_t>(sizes.piece, 1))
{
    const std::size_t granularity = platform::mappingGranularity();
    windowSize_ = std::max<std::size_t>((sizes.window + granularity - 1) / granularity, 1) * granularity;
    if (const std::optional<std::uint64_t> size = platform::regularFileSize(input)) {
        start_ = position_ = platform::filePosition(input);
        fileBytes_ = *size > start_ ? *size - start_ : 0;
        // Some files of the system (Linux's /proc) say they are empty and
        // still give text when read.
        mapping_ = *fileBytes_ > 0;
    }
}

InputReader::~InputReader() { unmapWindow(); }

std::string_view InputReader::next()
{
    // The piece before read zeros where the file was cut under it.
    if (window_ != nullptr && platform::mappedFileCut())
        throw InputChanged();
    if (ended_)
        return {};
    const std::string_view piece = mapping_ ? nextFromWindow() : nextBlock();
    ended_ = piece.empty();
    return piece;
}

std::string_view InputReader::nextFromWindow()
{
    if (windowAt_ == windowBytes_ && !nextWindow())
        return mapping_ ? std::string_view() : nextBlock();
    const std::size_t size = std::min(pieceSize_, windowBytes_ - windowAt_);
    const std::string_view piece(window_ + windowAt_, size);
    windowAt_ += size;
    return piece;
}

bool InputReader::nextWindow()
{
    const bool afterWindow = window_ != nullptr;
    unmapWindow();
    // The size is taken again for every window, so that a file that grows
    // meanwhile is read to its end as it stands. One that now ends inside
    // the window just read was cut under it: its last bytes read as zeros.
    const std::uint64_t size = platform::regularFileSize(input_).value_or(0);
    if (afterWindow && size < position_)
        throw InputChanged();
    if (size <= position_) {
        platform::seekFile(input_, position_);
        return false;
    }
    const std::uint64_t granularity = platform::mappingGranularity();
    const std::uint64_t from = position_ / granularity * granularity;
    const std::size_t skip = static_cast<std::size_t>(position_ - from);
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(windowSize_, size - from));
    window_ = platform::mapFile(input_, from, length);
    if (window_ == nullptr) {
        // Read from here on instead.
        mapping_ = false;
        platform::seekFile(input_, position_);
        return false;
    }
    windowBytes_ = length;
    windowAt_ = skip;
    position_ = from + length;
    return true;
}

std::string_view InputReader::nextBlock()
{
    if (block_.empty())
        block_.resize(pieceSize_);
    const std::size_t got = platform::readSome(input_, block_.data(), block_.size());
    position_ += got;
    return std::string_view(block_.data(), got);
}

void InputReader::restart()
{
    unmapWindow();
    position_ = start_;
    ended_ = false;
    mapping_ = fileBytes_.value_or(0) > 0;
    platform::seekFile(input_, start_);
}

void InputReader::unmapWindow()
{
    if (window_ != nullptr)
        platform::unmapFile(window_, windowBytes_);
    window_ = nullptr;
    windowBytes_ = windowAt_ = 0;
}

} // namespace hexquill
