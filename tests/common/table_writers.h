#pragma once

#include <string_view>
#include <vector>

#include "conversion/writers/byte_writers.h"

namespace hexquill::test {

// The writers of tables, which "Any dump to ..." offers: all but the bytes
// themselves.
inline std::vector<std::string_view> tableWriters()
{
    std::vector<std::string_view> names;
    for (const ByteWriterInfo& writer : byteWriters())
        if (writer.name != "bin")
            names.push_back(writer.name);
    return names;
}

} // namespace hexquill::test
