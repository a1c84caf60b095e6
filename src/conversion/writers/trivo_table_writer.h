#pragma once

#include <memory>

#include "bytes/byte_receiver.h"
#include "stream_converter.h"

namespace hexquill {

// The four tables of the Trivo window (asm, cpp, delphi, vb) for bytes read
// from any dump: the bytes go to the table converter as full Trivo lines of
// eight bytes, two upper-case hex digits each, so that the tables are the ones
// a Trivo dump of the same bytes gives.
std::unique_ptr<ByteReceiver> makeTrivoTableWriter(TableKind kind, ByteSink& out);

} // namespace hexquill
