#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bytes/byte_receiver.h"

namespace hexquill {

struct ByteWriterInfo {
    std::string_view name;    // the --to name: "bin", "hex", ...
    std::string_view caption; // what a menu shows: "Hex", ...
};

// Every byte writer, in the order --help and the window list them.
std::span<const ByteWriterInfo> byteWriters();
// A writer for the --to name, writing to out; nothing for an unknown name.
std::unique_ptr<ByteReceiver> makeByteWriter(std::string_view name, const WriterOptions& options, ByteSink& out);
// Why options do not suit the writer; nothing when they do.
std::optional<std::string> checkWriterOptions(std::string_view name, const WriterOptions& options);

} // namespace hexquill
