/*
 * Collects output for a file descriptor in a buffer of up to blockSize bytes and reads input with
 * plain read calls. Both retry a call that a signal interrupts, and throw WriteError or ReadError
 * with the system's reason on any other failure. Bytes still in the buffer reach the descriptor
 * only when flush is called.
 */
#include "fd_stream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace hexquill {

FdSink::FdSink(int fd, std::size_t blockSize) : fd_(fd), blockSize_(blockSize) { buffer_.reserve(blockSize_); }

void FdSink::write(std::string_view bytes)
{
    if (buffer_.size() + bytes.size() > blockSize_) {
        flush();
        // A piece of a whole block or more skips the buffer and goes out right after the flushed
        // bytes, so the output keeps its order.
        if (bytes.size() >= blockSize_) {
            writeAll(bytes);
            return;
        }
    }
    buffer_ += bytes;
}

void FdSink::flush()
{
    writeAll(buffer_);
    buffer_.clear();
}

void FdSink::writeAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw WriteError(std::strerror(errno));
        }
        // A short write leaves the rest in view, and the loop writes it next.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::size_t readSome(int fd, char* data, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd, data, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw ReadError(std::strerror(errno));
    }
}

} // namespace hexquill
