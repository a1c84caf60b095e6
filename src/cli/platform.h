#pragma once

// What the converter needs from the operating system. platform_posix.cpp and
// platform_windows.cpp implement it; the build picks one. Names are UTF-8 on
// every system. Failures throw ReadError or WriteError with the system's own
// reason text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexquill::platform {

// An open file or stream: a file descriptor on POSIX systems, a HANDLE on
// Windows.
using Handle = std::intptr_t;

// Where a command reads, writes the result and reports.
struct Streams {
    Handle input;
    Handle output;
    Handle errors;
};

// The process's standard streams, set up to carry bytes unchanged and to
// report a closed pipe as a failed write.
Streams standardStreams();

// The command's arguments after the program's name, in UTF-8. On Windows they
// are taken from the process's UTF-16 command line, not from argv.
std::vector<std::string> commandArguments(int argc, char** argv);

// How text files end their lines here: "\n", or "\r\n" on Windows.
std::string_view nativeLineEnd();

// The largest regular file whose C++ table is held in memory (about a third
// of the file's bytes) instead of counted in a first read and streamed in a
// second. Holding is quicker where fresh memory comes in huge pages (Linux);
// elsewhere every 4 KiB page of it costs a fault, and reading a file the
// system has just cached a second time costs less.
std::uint64_t cppTableHeldAtMost();

Handle openForReading(const std::string& name);
void close(Handle handle);

// Reads up to size bytes; returns 0 at the end of the input.
std::size_t readSome(Handle handle, char* data, std::size_t size);
void writeAll(Handle handle, std::string_view bytes);
// Writes a message for a person; a Windows console gets it as Unicode.
// A failure cannot be reported anywhere and is ignored.
void writeMessage(Handle handle, std::string_view text);

// The size of a regular file; nothing for pipes, terminals and devices.
std::optional<std::uint64_t> regularFileSize(Handle handle);
// Where the next read of a regular file starts, and moving it.
std::uint64_t filePosition(Handle handle);
void seekFile(Handle handle, std::uint64_t position);

// Where a mapping of a file may start: multiples of this many bytes.
std::size_t mappingGranularity();
// Maps size bytes (more than 0) of a regular file from offset, a multiple of
// mappingGranularity(), for reading; null when the system does not map it.
// One mapping at a time.
const char* mapFile(Handle handle, std::uint64_t offset, std::size_t size);
void unmapFile(const char* data, std::size_t size) noexcept;
// Whether the file was cut short under the mapping since it was made: its
// bytes past the new end then read as zeros instead of ending the program.
bool mappedFileCut() noexcept;

// Which file a regular file is: the same for every handle and name of it.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    bool operator==(const FileId&) const = default;
};
// Nothing for pipes, terminals, devices, and names that name no file.
std::optional<FileId> regularFileId(Handle handle);
std::optional<FileId> regularFileId(const std::string& name);

// The parts of writing a named file whole or not at all (whole_file.h).
// Opens name for writing where it is when it is an existing file that is not
// a regular file (a device, a FIFO, a terminal); nothing otherwise.
std::optional<Handle> openSpecialForWriting(const std::string& name);
// The file a symbolic link named target leads to; target when it is none.
std::string linkTarget(const std::string& target);
// Creates a new, empty file in the folder of target, with the permissions
// target has if it exists. Returns its handle and sets created to its name.
Handle createBeside(const std::string& target, std::string& created);
// Puts what was written to the file on the storage device.
void flushToStorage(Handle handle);
// Puts the file named from in place of target in one step: target names
// either its old content or all of the new one, never a part.
void replaceWith(const std::string& from, const std::string& target);
void removeFile(const std::string& name) noexcept;

} // namespace hexquill::platform
