#pragma once

#include <cstddef>
#include <memory>

#include "conversion/bytes/byte_receiver.h"
#include "conversion/writers/size_switch.h"

// What the class file sets for Java's and Kotlin's tables alike.
namespace hexquill {

// A class's static initializers share one method of at most 64 KiB of code,
// and an array initializer costs about seven bytes of it per element: tables
// up to this size are plain lists, larger ones hex in string constants.
inline constexpr std::size_t kJvmPlainLimit = 2048;

// Characters per string constant stay well under the class file's 65535.
inline constexpr std::size_t kJvmDigitsPerConstant = 32768;

// The most bytes a line holds: a line of hex digits stays within one string
// constant.
inline constexpr std::size_t kJvmMaxPerLine = kJvmDigitsPerConstant / 2;

using JvmTableForm = std::unique_ptr<ByteReceiver> (*)(const WriterOptions&, ByteSink&);

// The plain form while the table is at most kJvmPlainLimit bytes, the
// strings past it.
inline std::unique_ptr<ByteReceiver> makeJvmTable(const WriterOptions& options, ByteSink& out, JvmTableForm plain,
                                                  JvmTableForm strings)
{
    return std::make_unique<SizeSwitch>(
        kJvmPlainLimit, [options, &out, plain](std::size_t) { return plain(options, out); },
        [options, &out, strings] { return strings(options, out); });
}

} // namespace hexquill
