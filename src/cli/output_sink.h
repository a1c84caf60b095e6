#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "cli/platform.h"
#include "conversion/streaming/stream_converter.h"

namespace hexquill {

// Collects output in blocks (of at least two bytes) and writes them to a
// stream, each LF as the chosen line end: "\n" as it is, or "\r\n". The
// converter writes no CR or LF but its line ends, so expanding every LF is
// exact. Throws WriteError.
class OutputSink : public ByteSink {
public:
    OutputSink(platform::Handle target, std::string_view lineEnd, std::size_t blockSize = 64u << 10);
    void write(std::string_view bytes) override;
    void flush();

private:
    void append(std::string_view bytes);

    platform::Handle target_;
    bool expandLineEnds_;
    std::size_t blockSize_;
    std::unique_ptr<char[]> block_;
    std::size_t used_ = 0;
};

} // namespace hexquill
