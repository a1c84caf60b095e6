#pragma once

// What the CLI tests need from the operating system: test_platform_posix.cpp
// and test_platform_windows.cpp implement it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/platform.h"

namespace hexquill::test {

using platform::Handle;

// How the system ends lines in text files: messages use it, and the table
// does unless --eol says otherwise.
extern const std::string_view kNativeLineEnd;

// Opens an existing file for reading and writing, at its start.
Handle openReadWrite(const std::string& path);

// An output on which every write fails.
class FailingOutput {
public:
    virtual ~FailingOutput() = default;
    virtual Handle handle() const = 0;
};

// A pipe whose reading end is closed.
std::unique_ptr<FailingOutput> closedPipe();
// The reading end of a pipe that holds content (at most 60 KiB) and whose
// writing end is closed, so that reading it gives content and then the end.
// The caller closes it with platform::close; invalid if no pipe could be made.
Handle pipeHolding(std::string_view content);

// A device that is always full (Linux's /dev/full), or null where the system
// has none.
std::unique_ptr<FailingOutput> fullDevice();

// Runs a program with the given standard streams and waits for its exit
// code; -1 if it could not be started.
int runProgram(const std::string& program, const std::vector<std::string>& args, const platform::Streams& streams);

} // namespace hexquill::test
