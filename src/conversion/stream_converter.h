#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hexquill {

enum class TableKind { Asm, Cpp, Delphi, Vb };

// "asm", "cpp", "delphi" or "vb".
std::optional<TableKind> tableKindFromName(std::string_view name);

// Receives output text as it is produced.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// Converts dump text that arrives in chunks of any size, writing exactly the
// text the output pane would hold after the same conversion: the Delphi, VB
// and assembler lines each followed by a line end, the C++ table as one line
// with no line end. Memory stays flat for every table but the C++ one, which
// keeps five bytes per table byte until the end, since its head holds the
// byte count.
class StreamConverter {
public:
    StreamConverter(TableKind kind, ByteSink& out);
    ~StreamConverter();
    StreamConverter(const StreamConverter&) = delete;
    StreamConverter& operator=(const StreamConverter&) = delete;

    void feed(std::string_view chunk);
    // Converts a last line that has no line end and writes what was held back.
    void finish();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Converts a whole text at once.
std::string convertText(TableKind kind, std::string_view text);

} // namespace hexquill
