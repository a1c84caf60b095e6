#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/platform.h"

namespace hexquill {

// Reads an input from where it stands to its end, in pieces. A regular file
// is read through a window mapped into memory that moves along it: its bytes
// are not copied, and only the window is resident at a time. A pipe, a
// terminal, a device, or a file the system does not map is read with read
// calls, a piece at a time. Throws ReadError, and InputChanged when a file is
// cut short under its window.
class InputReader {
public:
    struct Sizes {
        // Rounded up to a multiple of the mapping granularity.
        std::size_t window = std::size_t{2} << 20;
        // The most a piece holds: small enough that the converter's passes
        // over it find it still in the processor's cache.
        std::size_t piece = std::size_t{64} << 10;
    };

    explicit InputReader(platform::Handle input) : InputReader(input, Sizes{}) {}
    InputReader(platform::Handle input, const Sizes& sizes);
    ~InputReader();
    InputReader(const InputReader&) = delete;
    InputReader& operator=(const InputReader&) = delete;

    // The next piece, valid until the next call; empty at the end. A regular
    // file is left positioned after what was read, as reading it would.
    std::string_view next();
    // How many bytes a regular file held from where reading started, when it
    // started; nothing for any other input.
    std::optional<std::uint64_t> fileBytes() const { return fileBytes_; }
    // Goes back to where reading started; for regular files only.
    void restart();

private:
    std::string_view nextFromWindow();
    // Maps the next window; false at the end or when it cannot be mapped.
    bool nextWindow();
    std::string_view nextBlock();
    void unmapWindow();

    platform::Handle input_;
    std::size_t windowSize_;
    std::size_t pieceSize_;
    std::optional<std::uint64_t> fileBytes_;
    std::uint64_t start_ = 0;
    // The position in a regular file of the next byte to read.
    std::uint64_t position_ = 0;
    bool mapping_ = false;
    bool ended_ = false;
    const char* window_ = nullptr;
    std::size_t windowBytes_ = 0;
    // Where the next piece starts in the window.
    std::size_t windowAt_ = 0;
    std::vector<char> block_;
};

} // namespace hexquill
