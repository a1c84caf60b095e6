#pragma once

#include <memory>
#include <optional>
#include <string>

#include "conversion/bytes/byte_receiver.h"

namespace hexquill {

// A plain hex stream: two digits a byte, no separators, 32 bytes a line
// unless perLine says otherwise, each line ending with "\n".
std::unique_ptr<ByteReceiver> makeHexWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkHexWriterOptions(const WriterOptions& options);

} // namespace hexquill
