#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io_error.h"
#include "platform.h"

namespace hexquill::platform {

namespace {

int fd(Handle handle) { return static_cast<int>(handle); }

std::string reason() { return std::strerror(errno); }

} // namespace

Streams standardStreams()
{
    // A closed pipe is reported as a write error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    return {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
}

std::vector<std::string> commandArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string_view nativeLineEnd() { return "\n"; }

std::uint64_t cppTableHeldAtMost() { return 64u << 20; }

Handle openForReading(const std::string& name)
{
    const int opened = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0)
        throw ReadError(reason());
    return opened;
}

void close(Handle handle) { ::close(fd(handle)); }

std::size_t readSome(Handle handle, char* data, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd(handle), data, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw ReadError(reason());
    }
}

void writeAll(Handle handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd(handle), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw WriteError(reason());
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void writeMessage(Handle handle, std::string_view text)
{
    try {
        writeAll(handle, text);
    } catch (const WriteError&) {
    }
}

std::optional<std::uint64_t> regularFileSize(Handle handle)
{
    struct stat status;
    if (::fstat(fd(handle), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

bool atStartOfFile(Handle handle) { return ::lseek(fd(handle), 0, SEEK_CUR) == 0; }

void rewindFile(Handle handle)
{
    if (::lseek(fd(handle), 0, SEEK_SET) != 0)
        throw ReadError(reason());
}

} // namespace hexquill::platform
