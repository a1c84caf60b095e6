/*
 * Implements the platform layer on Windows: handles are HANDLE values cast to and from the integer
 * Handle, names become UTF-16 at each call, and failures become ReadError or WriteError carrying
 * the system's text for the error code. Transfers are split at 1 GiB because ReadFile and
 * WriteFile take a DWORD count. createBeside, flushToStorage and replaceWith give the steps for
 * writing a named file whole: a uniquely named file in the target's folder, later moved over the
 * target in one call.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <exception>

#include "cli/io_error.h"
#include "cli/platform.h"
#include "conversion/utf8_text.h"

// Files and standard streams are used through their handles with ReadFile and
// WriteFile, never through the C runtime's streams, so no text-mode
// translation can touch the bytes. Names cross the API as UTF-16.

namespace hexquill::platform {

namespace {

// Handle is an intptr_t, wide enough for a pointer, so a HANDLE cast to it and back keeps its
// value.
HANDLE native(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
Handle wrap(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

// One ReadFile or WriteFile moves at most this much.
constexpr DWORD kLargestTransfer = 1u << 30;

// The system's text for an error code, in the user's language, without the
// line end FormatMessage puts after it.
std::string reason(DWORD code)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the buffer argument, hence the cast of &text; LocalFree releases it. Language 0 lets
    // the system choose.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A code with no system text still yields a reason, such as "error 1234".
    if (length == 0)
        return "error " + std::to_string(code);
    std::wstring_view message(text, length);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.remove_suffix(1);
    std::string utf8 = toUtf8(message);
    LocalFree(text);
    return utf8;
}

// GetLastError holds the latest failure's code, so this runs straight after the failing call,
// before another call can change it.
std::string lastReason() { return reason(GetLastError()); }

} // namespace

Streams standardStreams()
{
    // No signal setup is needed: a write to a pipe whose reader has gone makes WriteFile fail, and
    // writeAll throws that as WriteError.
    return {wrap(GetStdHandle(STD_INPUT_HANDLE)), wrap(GetStdHandle(STD_OUTPUT_HANDLE)),
            wrap(GetStdHandle(STD_ERROR_HANDLE))};
}

std::vector<std::string> commandArguments(int, char**)
{
    int count = 0;
    // Element 0 is the program's name and is skipped; the whole array is one block, freed by the
    // single LocalFree.
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; i < count; ++i)
        utf8.push_back(toUtf8(arguments[i]));
    LocalFree(arguments);
    return utf8;
}

std::string_view nativeLineEnd() { return "\r\n"; }

// Only an empty file fits under 0, so every other file's C++ table is counted in a first read and
// streamed in a second.
std::uint64_t cppTableHeldAtMost() { return 0; }

Handle openForReading(const std::string& name)
{
    // The sharing flags let other programs keep writing, renaming or deleting the file while it is
    // read; sequential scan asks the system for read-ahead.
    const HANDLE opened =
        CreateFileW(toUtf16(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        throw ReadError(lastReason());
    return wrap(opened);
}

void close(Handle handle) { CloseHandle(native(handle)); }

std::size_t readSome(Handle handle, char* data, std::size_t size)
{
    DWORD got = 0;
    // The clamp keeps the DWORD cast from wrapping: asking for 5 GiB reads at most 1 GiB, which
    // "up to size bytes" allows.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, kLargestTransfer));
    if (ReadFile(native(handle), data, wanted, &got, nullptr))
        return got;
    const DWORD error = GetLastError();
    // A pipe whose writer has gone reports that instead of a plain end.
    if (error == ERROR_BROKEN_PIPE)
        return 0;
    throw ReadError(reason(error));
}

void writeAll(Handle handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kLargestTransfer));
        if (!WriteFile(native(handle), bytes.data(), wanted, &written, nullptr))
            throw WriteError(lastReason());
        // A success that moved no bytes would make the loop run forever, so it is reported as a
        // write fault.
        if (written == 0)
            throw WriteError(reason(ERROR_WRITE_FAULT));
        bytes.remove_prefix(written);
    }
}

void writeMessage(Handle handle, std::string_view text)
{
    try {
        DWORD mode = 0;
        // GetConsoleMode succeeds only on a console; redirected to a file or pipe, the message
        // goes out as UTF-8 bytes through writeAll. A std::exception from either path is dropped.
        if (GetConsoleMode(native(handle), &mode)) {
            // A console shows UTF-16 whatever its code page; bytes would be
            // read in the console's code page and garble a file's name.
            const std::wstring wide = toUtf16(text);
            DWORD written = 0;
            WriteConsoleW(native(handle), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        } else {
            writeAll(handle, text);
        }
    } catch (const std::exception&) {
    }
}

std::optional<std::uint64_t> regularFileSize(Handle handle)
{
    LARGE_INTEGER size;
    // FILE_TYPE_DISK separates files from pipes and consoles, whose size means nothing.
    if (GetFileType(native(handle)) != FILE_TYPE_DISK || !GetFileSizeEx(native(handle), &size))
        return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::uint64_t filePosition(Handle handle)
{
    LARGE_INTEGER position;
    if (!SetFilePointerEx(native(handle), LARGE_INTEGER{}, &position, FILE_CURRENT))
        throw ReadError(lastReason());
    return static_cast<std::uint64_t>(position.QuadPart);
}

void seekFile(Handle handle, std::uint64_t position)
{
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(position);
    if (!SetFilePointerEx(native(handle), to, nullptr, FILE_BEGIN))
        throw ReadError(lastReason());
}

std::size_t mappingGranularity()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    // A view must start at a multiple of the allocation granularity, not of the page size.
    return info.dwAllocationGranularity;
}

const char* mapFile(Handle handle, std::uint64_t offset, std::size_t size)
{
    // The view keeps the mapping object alive after its handle is closed.
    const HANDLE mapping = CreateFileMappingW(native(handle), nullptr, PAGE_READONLY, 0, 0, nullptr);
    // A size of 0, 0 makes the mapping cover the whole file as it is now; failure gives the null
    // that means the file is not mapped.
    if (mapping == nullptr)
        return nullptr;
    // The 64-bit offset goes as high and low halves: 0x100010000 gives 1 and 0x10000. A failed
    // view is also null.
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(offset >> 32),
                                     static_cast<DWORD>(offset & 0xFFFFFFFFu), size);
    CloseHandle(mapping);
    return static_cast<const char*>(view);
}

void unmapFile(const char* data, std::size_t) noexcept { UnmapViewOfFile(data); }

// Windows refuses to cut a file short while a view of it is mapped.
bool mappedFileCut() noexcept { return false; }

namespace {

std::optional<FileId> diskFileId(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information;
    // A directory opened with backup semantics also reports FILE_TYPE_DISK, so the attribute test
    // keeps directories out. The volume serial number and the joined file index name the file.
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return FileId{information.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

// The name opened for no access at all: enough to ask what it is.
HANDLE openToLookAt(const std::string& name)
{
    // Backup semantics let the call open a directory too, giving a handle whose type can be asked.
    return CreateFileW(toUtf16(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

std::optional<FileId> regularFileId(Handle handle) { return diskFileId(native(handle)); }

std::optional<FileId> regularFileId(const std::string& name)
{
    const HANDLE opened = openToLookAt(name);
    if (opened == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileId> id = diskFileId(opened);
    CloseHandle(opened);
    return id;
}

std::optional<Handle> openSpecialForWriting(const std::string& name)
{
    const HANDLE looked = openToLookAt(name);
    if (looked == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const DWORD type = GetFileType(looked);
    CloseHandle(looked);
    // Only a character device or a pipe is opened for writing; a file or directory on disk, or a
    // name that opens nothing, gives nothing.
    if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE)
        return std::nullopt;
    const HANDLE opened = CreateFileW(toUtf16(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        throw WriteError(lastReason());
    return wrap(opened);
}

std::string linkTarget(const std::string& target) { return target; }

Handle createBeside(const std::string& target, std::string& created)
{
    // Backslash, slash and a drive's colon all end the folder: "C:out.bin" splits into "C:" and
    // "out.bin", and the new name is "C:out.bin." plus six characters plus ".tmp".
    const std::size_t slash = target.find_last_of("\\/:");
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const DWORD attributes = GetFileAttributesW(toUtf16(target).c_str());
    const bool replacing = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    ULONGLONG seed = GetTickCount64() ^ (static_cast<ULONGLONG>(GetCurrentProcessId()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Advancing the seed each attempt gives a new name after a collision; each character takes
        // five bits of it, from bit 16 upward, modulo 36.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        std::string name = folder + base + ".";
        for (int digit = 0; digit < 6; ++digit)
            name += "abcdefghijklmnopqrstuvwxyz0123456789"[(seed >> (16 + 5 * digit)) % 36];
        name += ".tmp";
        // Of an existing target's attributes only archive and not-content-indexed carry over; when
        // neither is set, FILE_ATTRIBUTE_NORMAL is passed instead of 0. CREATE_NEW fails rather
        // than open a file already there.
        const DWORD keep = replacing ? attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                                     : FILE_ATTRIBUTE_NORMAL;
        const HANDLE opened = CreateFileW(toUtf16(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          keep != 0 ? keep : FILE_ATTRIBUTE_NORMAL, nullptr);
        if (opened == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // Either code means the name is taken, so another is tried; after 100 attempts the
            // failure is reported as the file existing.
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            throw WriteError(reason(error));
        }
        created = std::move(name);
        return wrap(opened);
    }
    throw WriteError(reason(ERROR_FILE_EXISTS));
}

void flushToStorage(Handle handle)
{
    if (!FlushFileBuffers(native(handle)))
        throw WriteError(lastReason());
}

void replaceWith(const std::string& from, const std::string& target)
{
    // MOVEFILE_REPLACE_EXISTING lets the move overwrite target; MOVEFILE_WRITE_THROUGH returns
    // only once the move has reached the disk.
    if (!MoveFileExW(toUtf16(from).c_str(), toUtf16(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw WriteError(lastReason());
}

void removeFile(const std::string& name) noexcept
{
    // removeFile is noexcept, so a throw from converting the name is caught here; a failed delete
    // is ignored.
    try {
        DeleteFileW(toUtf16(name).c_str());
    } catch (const std::exception&) {
    }
}

} // namespace hexquill::platform
