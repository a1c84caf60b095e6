#pragma once

#include <memory>

#include "conversion/bytes/byte_receiver.h"

namespace hexquill {

// The bytes themselves. The sink must pass them on unchanged: no line-end
// expansion.
std::unique_ptr<ByteReceiver> makeBinWriter(const WriterOptions& options, ByteSink& out);

} // namespace hexquill
