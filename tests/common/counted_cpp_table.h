#pragma once

#include <string>
#include <string_view>

#include "conversion/streaming/stream_converter.h"

// The C++ table as the command-line converter makes it for a big file: the
// bytes counted in a first pass, the table streamed in a second.
inline std::string countedCppTable(std::string_view text, const hexquill::StreamSettings& settings = {})
{
    hexquill::TableByteCounter counter(settings);
    counter.feed(text);
    hexquill::StringSink sink;
    hexquill::StreamConverter converter(hexquill::TableKind::Cpp, sink, settings);
    converter.expectByteCount(counter.finish());
    converter.feed(text);
    converter.finish();
    return std::move(sink.text);
}
