#pragma once

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "conversion/bytes/byte_receiver.h"
#include "conversion/streaming/stream_converter.h"

namespace hexquill {

struct ByteWriterInfo {
    std::string_view name;    // the --to name: "c", "cpp-array", "rust", "bin", "hex", ...
    std::string_view caption; // what a menu shows: "C", "C++ std::array", "Rust", "Hex", ...
    std::string_view help;    // what --help says of it
};

// The table options (WriterOptions) that a writer lays its table out with.
enum WriterOption : unsigned {
    TakesName = 1,       // name
    TakesPerLine = 2,    // perLine
    TakesCase = 4,       // hexCase
    TakesDecimal = 8,    // base
    TakesNoLength = 16,  // lengthSymbol
    TakesEscapeAll = 32, // escapeAll
};

// Whether the writer of the --to name uses the option.
bool writerTakes(std::string_view name, WriterOption option);

// Every byte writer of a language or a format, in the order --help and the
// window list them.
std::span<const ByteWriterInfo> byteWriters();

// The four tables of the Trivo window as byte writers, in TableKind's order:
// "asm", "cpp", "delphi", "vb". They take no table options.
std::span<const ByteWriterInfo> tableWriters();
std::optional<TableKind> tableKindFromName(std::string_view name);

// A writer for the --to name (of byteWriters() or tableWriters()), writing to
// out; nothing for an unknown name.
std::unique_ptr<ByteReceiver> makeByteWriter(std::string_view name, const WriterOptions& options, ByteSink& out);

// Why options do not suit the writer (e.g. "'9x' is not a valid Rust identifier"); nothing when they do.
std::optional<std::string> checkWriterOptions(std::string_view name, const WriterOptions& options);

// A language that has no empty table got no bytes; what() says which.
class EmptyTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace hexquill
