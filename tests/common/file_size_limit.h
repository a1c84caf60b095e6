#pragma once

#include <cstdint>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace hexquill::test {

// While it lives, this process's writes to regular files past the given
// size fail ("File too large"), as on a disk that fills up. Where the system
// has no such limit (Windows), active() is false and nothing changes.
class FileSizeLimit {
public:
    explicit FileSizeLimit([[maybe_unused]] std::uint64_t bytes)
    {
#ifndef _WIN32
        // A write past the limit then fails instead of ending the process.
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0)
            return;
        struct rlimit limited = previous_;
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
#endif
    }
    ~FileSizeLimit()
    {
#ifndef _WIN32
        if (active_)
            ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
#endif
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    bool active_ = false;
#ifndef _WIN32
    struct rlimit previous_ {};
    void (*previousSignal_)(int) = SIG_DFL;
#endif
};

} // namespace hexquill::test
