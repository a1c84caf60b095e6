#include <algorithm>

#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

// static data: &[u8] = &[
//     0x55, 0x8B, 0xEC,
// ];
// A slice needs no count in its type. Rust names statics in upper case; a
// name with lower-case letters gets the attribute that keeps the compiler
// from warning about it.
std::unique_ptr<ByteReceiver> makeRustWriter(const WriterOptions& options, ByteSink& out)
{
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const bool hasLowerCase = std::any_of(options.name.begin(), options.name.end(), isLower);
    const std::string declaration = std::string(hasLowerCase ? "#[allow(non_upper_case_globals)]\n" : "") + "static " +
                                    options.name + ": &[u8] = &[";
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.head = declaration + "\n    ";
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    layout.tail = "\n];\n";
    layout.tailCut = 1;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = declaration + "];\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkRustOptions(const WriterOptions& options)
{
    return checkListOptions(options, {"Rust", "rust"});
}

} // namespace hexquill
