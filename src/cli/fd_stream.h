#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "stream_converter.h"

namespace hexquill {

// A read or write on a file descriptor failed; what() holds the reason.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class ReadError : public IoError {
public:
    using IoError::IoError;
};
class WriteError : public IoError {
public:
    using IoError::IoError;
};

// Collects output in large blocks and writes them to a file descriptor.
class FdSink : public ByteSink {
public:
    explicit FdSink(int fd, std::size_t blockSize = 64u << 10);
    void write(std::string_view bytes) override;
    void flush();

private:
    void writeAll(std::string_view bytes);
    int fd_;
    std::size_t blockSize_;
    std::string buffer_;
};

// Reads up to size bytes; returns 0 at the end of the input.
std::size_t readSome(int fd, char* data, std::size_t size);

} // namespace hexquill
