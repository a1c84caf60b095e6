#pragma once

#include <string>
#include <string_view>

#include "tests/cli/test_platform.h"

namespace hexquill::test {

// A file in the system's temporary directory with the given content, open
// for reading and writing at its start, removed at the end. Its name is
// unique and ends with nameEnd (UTF-8).
class ScratchFile {
public:
    explicit ScratchFile(std::string_view content = {}, std::string_view nameEnd = ".txt");
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    Handle handle() const { return handle_; }
    const std::string& path() const { return path_; } // UTF-8
    std::string content() const;

private:
    std::string path_;
    Handle handle_;
};

} // namespace hexquill::test
