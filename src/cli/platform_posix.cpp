#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/io_error.h"
#include "cli/platform.h"

namespace hexquill::platform {

namespace {

int fd(Handle handle) { return static_cast<int>(handle); }

std::string reason() { return std::strerror(errno); }

// A file cut short by another program while it is mapped raises SIGBUS where
// its pages are gone. Within the mapping, the handler puts a page of zeros
// there and notes the cut, which the reader reports; any other SIGBUS keeps
// its default action.
std::atomic<char*> mappedStart{nullptr};
std::atomic<std::size_t> mappedSize{0};
std::atomic<bool> mappingCut{false};
std::size_t pageSize = 4096;

void onBusError(int, siginfo_t* info, void*)
{
    char* const start = mappedStart.load();
    char* const address = static_cast<char*>(info->si_addr);
    if (start != nullptr && address >= start && address < start + mappedSize.load()) {
        char* const page = start + static_cast<std::size_t>(address - start) / pageSize * pageSize;
        if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            mappingCut.store(true);
            return;
        }
    }
    // Returning faults again, now with the default action.
    std::signal(SIGBUS, SIG_DFL);
}

void guardMappings()
{
    static const bool guarded = [] {
        pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    (void)guarded;
}

// The output goes out in blocks larger than a pipe's usual 64 KiB. In a
// larger pipe the converter and the program that reads its output each run
// on for longer instead of waking the other every few pages. A pipe that is
// larger already stays so, and where the system refuses, nothing changes.
void enlargeOutputPipe()
{
#ifdef F_SETPIPE_SZ
    constexpr int kPipeBytes = 1 << 20;
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) == 0 && S_ISFIFO(status.st_mode) &&
        ::fcntl(STDOUT_FILENO, F_GETPIPE_SZ) < kPipeBytes)
        ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeBytes);
#endif
}

} // namespace

Streams standardStreams()
{
    // A closed pipe is reported as a write error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    enlargeOutputPipe();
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

std::uint64_t filePosition(Handle handle)
{
    const off_t position = ::lseek(fd(handle), 0, SEEK_CUR);
    if (position < 0)
        throw ReadError(reason());
    return static_cast<std::uint64_t>(position);
}

void seekFile(Handle handle, std::uint64_t position)
{
    if (::lseek(fd(handle), static_cast<off_t>(position), SEEK_SET) < 0)
        throw ReadError(reason());
}

std::size_t mappingGranularity() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

const char* mapFile(Handle handle, std::uint64_t offset, std::size_t size)
{
    guardMappings();
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd(handle), static_cast<off_t>(offset));
    if (data == MAP_FAILED)
        return nullptr;
    ::madvise(data, size, MADV_SEQUENTIAL);
    mappingCut.store(false);
    mappedSize.store(size);
    mappedStart.store(static_cast<char*>(data));
    return static_cast<const char*>(data);
}

void unmapFile(const char* data, std::size_t size) noexcept
{
    mappedStart.store(nullptr);
    ::munmap(const_cast<char*>(data), size);
}

bool mappedFileCut() noexcept { return mappingCut.load(); }

std::optional<FileId> regularFileId(Handle handle)
{
    struct stat status;
    if (::fstat(fd(handle), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileId{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileId> regularFileId(const std::string& name)
{
    struct stat status;
    if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileId{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<Handle> openSpecialForWriting(const std::string& name)
{
    struct stat status;
    if (::stat(name.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
        return std::nullopt;
    const int opened = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (opened < 0)
        throw WriteError(reason());
    return opened;
}

std::string linkTarget(const std::string& target)
{
    struct stat status;
    if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return target;
    // A link that leads nowhere yet is replaced itself.
    char* resolved = ::realpath(target.c_str(), nullptr);
    if (resolved == nullptr)
        return target;
    std::string path(resolved);
    std::free(resolved);
    return path;
}

Handle createBeside(const std::string& target, std::string& created)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    struct stat status;
    const bool replacing = ::stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    // A name of our own that no other file has; the system's umask applies
    // to a new file's permissions as it would to the target's.
    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (static_cast<std::uint64_t>(::getpid()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        std::string name = folder + "." + base + ".";
        for (int digit = 0; digit < 6; ++digit)
            name += "abcdefghijklmnopqrstuvwxyz0123456789"[(seed >> (16 + 5 * digit)) % 36];
        name += ".tmp";
        const int opened = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (opened < 0) {
            if (errno == EEXIST)
                continue;
            throw WriteError(reason());
        }
        if (replacing)
            ::fchmod(opened, status.st_mode & 07777);
        created = std::move(name);
        return opened;
    }
    throw WriteError(std::strerror(EEXIST));
}

void flushToStorage(Handle handle)
{
    if (::fsync(fd(handle)) != 0 && errno != EINVAL)
        throw WriteError(reason());
}

void replaceWith(const std::string& from, const std::string& target)
{
    if (::rename(from.c_str(), target.c_str()) != 0)
        throw WriteError(reason());
}

void removeFile(const std::string& name) noexcept { ::unlink(name.c_str()); }

} // namespace hexquill::platform
