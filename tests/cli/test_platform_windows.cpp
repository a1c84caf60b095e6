/*
 * Win32 side of the CLI test helpers, where a Handle carries a HANDLE through reinterpret_cast.
 * Paths and arguments arrive in UTF-8 and are converted to UTF-16 for the wide API calls.
 * runProgram quotes each argument into one command line that the child splits back into the same
 * list. It then marks the three stream handles inheritable, starts the program and waits for its
 * exit code. HandleOutput owns a handle and closes it when destroyed.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "tests/cli/test_platform.h"

namespace hexquill::test {

const std::string_view kNativeLineEnd = "\r\n";

namespace {

HANDLE native(Handle handle) { return reinterpret_cast<HANDLE>(handle); }

std::wstring toUtf16(std::string_view text)
{
    const int length = static_cast<int>(text.size());
    // The first call, with no buffer, returns the number of UTF-16 units needed and the second
    // fills them; empty text yields an empty string.
    std::wstring utf16(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0)),
                       L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, utf16.data(), static_cast<int>(utf16.size()));
    return utf16;
}

// One argument as CommandLineToArgvW and the C runtime read it back.
std::wstring quoteArgument(const std::wstring& arg)
{
    // Text with no blank, tab, newline, vertical tab or quote passes unchanged; an empty argument
    // is still quoted, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    // Backslashes are held back until the next character is known, because only a following quote
    // changes their meaning.
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, each backslash is doubled and one more escapes the quote, so a\"b
        // becomes "a\\\"b"; before any other character they stay literal.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L'"';
}

class HandleOutput : public FailingOutput {
public:
    explicit HandleOutput(HANDLE handle) : handle_(handle) {}
    ~HandleOutput() override { CloseHandle(handle_); }
    Handle handle() const override { return reinterpret_cast<Handle>(handle_); }

private:
    HANDLE handle_;
};

} // namespace

Handle openReadWrite(const std::string& path)
{
    // The share modes let other handles to the file stay open, deletion included; failure gives
    // INVALID_HANDLE_VALUE.
    return reinterpret_cast<Handle>(CreateFileW(toUtf16(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::unique_ptr<FailingOutput> closedPipe()
{
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0))
        return nullptr;
    CloseHandle(readEnd);
    return std::make_unique<HandleOutput>(writeEnd);
}

Handle pipeHolding(std::string_view content)
{
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    // The size is a suggested buffer size, kept above the content so that the single WriteFile can
    // finish before anything reads.
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, static_cast<DWORD>(content.size() + 4096)))
        return reinterpret_cast<Handle>(INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // Empty content skips WriteFile entirely, and the reader sees the end at once.
    const bool ok = content.empty() ||
                    (WriteFile(writeEnd, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                     written == content.size());
    CloseHandle(writeEnd);
    if (!ok) {
        CloseHandle(readEnd);
        return reinterpret_cast<Handle>(INVALID_HANDLE_VALUE);
    }
    return reinterpret_cast<Handle>(readEnd);
}

std::unique_ptr<FailingOutput> fullDevice()
{
    // Windows has no such device. Under Wine, drive Z: is the Unix root,
    // and Linux's /dev/full reports a full disk through it.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Only Wine's ntdll exports wine_get_version, so its presence tells Wine apart from Windows.
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version"))
        return nullptr;
    const HANDLE device = CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    return device == INVALID_HANDLE_VALUE ? nullptr : std::make_unique<HandleOutput>(device);
}

int runProgram(const std::string& program, const std::vector<std::string>& args, const platform::Streams& streams)
{
    const std::wstring application = toUtf16(program);
    std::wstring commandLine = quoteArgument(application);
    for (const std::string& arg : args)
        commandLine += L' ' + quoteArgument(toUtf16(arg));
    // CreateProcessW passes on only handles marked inheritable, and pipes made with no security
    // attributes are not; the flag stays set afterwards.
    for (const Handle handle : {streams.input, streams.output, streams.errors})
        SetHandleInformation(native(handle), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = native(streams.input);
    startup.hStdOutput = native(streams.output);
    startup.hStdError = native(streams.errors);
    PROCESS_INFORMATION process{};
    // The application name is given, so no search path is used; the command line must be writable,
    // hence data() of a non-const string.
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    // Waiting first means the exit code read afterwards is final; both process handles are then
    // closed.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Status codes above INT_MAX, such as 0xC0000005 from a crash, come out negative.
    return static_cast<int>(exitCode);
}

} // namespace hexquill::test
