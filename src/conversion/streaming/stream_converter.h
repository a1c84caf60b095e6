#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hexquill {

enum class TableKind { Asm, Cpp, Delphi, Vb };

// Receives output text as it is produced.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// Collects everything written to it in one string.
class StringSink : public ByteSink {
public:
    void write(std::string_view bytes) override { text += bytes; }
    std::string text;
};

// Sizes and paths of the streaming converter. The defaults suit real work;
// tests make the sizes small, so that what only big inputs reach runs on small
// ones, and switch the vector path off to run the plain one.
struct StreamSettings {
    // Output reaches the sink in blocks of about this many bytes; a single
    // larger piece goes to it whole. A block small enough to stay in the
    // processor's cache until it is written out costs less than a larger one.
    std::size_t outputBlockBytes = std::size_t{128} << 10;
    // The C++ table's kept elements move from the heap to page memory at this
    // size, and that memory grows by whole steps of it.
    std::size_t pageStepBytes = std::size_t{2} << 20;
};

// Converts dump text that arrives in chunks of any size, writing exactly the
// text the output pane would hold after the same conversion: the Delphi, VB
// and assembler lines each followed by a line end, the C++ table as one line
// with no line end. LF, CR LF and a lone CR each end a line, as in the panes.
// Memory stays flat for every table but the C++ one, which keeps about two
// bytes per table byte until the end, since its head holds the byte count.
class StreamConverter {
public:
    StreamConverter(TableKind kind, ByteSink& out, const StreamSettings& settings = {});
    ~StreamConverter();
    StreamConverter(const StreamConverter&) = delete;
    StreamConverter& operator=(const StreamConverter&) = delete;

    // A hint: about how many bytes of input will come.
    void expectInputSize(std::size_t bytes);
    // For the C++ table: the byte count, found by a TableByteCounter over the
    // same input. The table is then streamed instead of kept; finish() throws
    // InputChanged when the count turns out different.
    void expectByteCount(std::int64_t count);
    void feed(std::string_view chunk);
    // Converts a last line that has no line end and writes what was held back.
    void finish();

private:
    friend class TableByteCounter;
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Counts the bytes every table of a text holds, without writing anything.
class TableByteCounter {
public:
    explicit TableByteCounter(const StreamSettings& settings = {});
    ~TableByteCounter();
    TableByteCounter(const TableByteCounter&) = delete;
    TableByteCounter& operator=(const TableByteCounter&) = delete;

    void feed(std::string_view chunk);
    std::int64_t finish();

private:
    std::unique_ptr<ByteSink> nowhere_;
    std::unique_ptr<StreamConverter::Impl> impl_;
};

// A counted input gave a different count the second time it was read.
class InputChanged : public std::runtime_error {
public:
    InputChanged();
};

// Converts a whole text at once.
std::string convertText(TableKind kind, std::string_view text);

} // namespace hexquill
