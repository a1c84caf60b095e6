#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "conversion/bytes/byte_receiver.h"
#include "conversion/streaming/stream_converter.h"

namespace hexquill {

// The four tables of the Trivo window (asm, cpp, delphi, vb) for bytes read
// from any dump: the tables a Trivo dump of the same bytes gives, eight bytes
// to a dump line, each an upper-case hex pair.
//
// The C++ table's head holds its byte count, so that table holds its bytes
// (as hex pairs: two bytes of memory for each) until the end. More than
// cppBytesAtMost of them stop it with TableLimitError.
inline constexpr std::uint64_t kCppTableBytesAtMost = std::uint64_t{512} << 20;
std::unique_ptr<ByteReceiver> makeTrivoTableWriter(TableKind kind, ByteSink& out,
                                                   std::uint64_t cppBytesAtMost = kCppTableBytesAtMost);

// A table that would take more memory than it may; what() says which.
class TableLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace hexquill
