/*
 * POSIX side of the CLI test helpers, where a Handle is a plain file descriptor. FdOutput owns a
 * descriptor on which writes fail and closes it when destroyed. pipeHolding fills a pipe and
 * closes its writing end, so a reader sees the content and then end of file. runProgram spawns a
 * program with three given descriptors as its standard streams and waits for it.
 */
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/cli/test_platform.h"

extern char** environ;

namespace hexquill::test {

const std::string_view kNativeLineEnd = "\n";

// O_CLOEXEC keeps the descriptor out of programs started later; a failed open returns -1, the
// invalid handle.
Handle openReadWrite(const std::string& path) { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); }

namespace {

class FdOutput : public FailingOutput {
public:
    explicit FdOutput(int fd) : fd_(fd) {}
    ~FdOutput() override { ::close(fd_); }
    Handle handle() const override { return fd_; }

private:
    int fd_;
};

} // namespace

std::unique_ptr<FailingOutput> closedPipe()
{
    // Writes in this process must fail as they do in the program, not end it.
    std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return nullptr;
    ::close(ends[0]);
    return std::make_unique<FdOutput>(ends[1]);
}

Handle pipeHolding(std::string_view content)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    // One write with no retry, so the content must fit the pipe buffer or the write blocks, since
    // nothing reads yet; a failed write returns -1, which the cast turns into a huge size that
    // never matches.
    const bool written = static_cast<std::size_t>(::write(ends[1], content.data(), content.size())) == content.size();
    ::close(ends[1]);
    if (!written) {
        ::close(ends[0]);
        return -1;
    }
    return ends[0];
}

std::unique_ptr<FailingOutput> fullDevice()
{
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    return fd < 0 ? nullptr : std::make_unique<FdOutput>(fd);
}

int runProgram(const std::string& program, const std::vector<std::string>& args, const platform::Streams& streams)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawn needs the argument list to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The dup2 onto 0, 1 and 2 gives copies without close-on-exec, so these streams reach the
    // child even though they were opened with O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, static_cast<int>(streams.input), 0);
    posix_spawn_file_actions_adddup2(&actions, static_cast<int>(streams.output), 1);
    posix_spawn_file_actions_adddup2(&actions, static_cast<int>(streams.errors), 2);
    pid_t pid = 0;
    // The program is taken as a path and not searched for on PATH; the child inherits this
    // process's environment.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program ended by a signal reports 128 plus the signal number, as shells do: SIGSEGV (11)
    // gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace hexquill::test
