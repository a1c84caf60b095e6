/*
 * Writes the bytes as a Lua local table constructor with four-space indented lines. The last
 * element keeps its comma, which Lua allows, and no bytes give an empty table.
 */
#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

// local data = {
//     0x55, 0x8B, 0xEC,
// }
// Lua counts from 1: data[1] is the first byte.
std::unique_ptr<ByteReceiver> makeLuaWriter(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.head = "local " + options.name + " = {\n    ";
    layout.lineBreak = "\n    ";
    // Cutting one character drops the entry's trailing space before a break, so the comma stays.
    layout.lineCut = 1;
    layout.tail = "\n}\n";
    layout.tailCut = 1;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "local " + options.name + " = {}\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkLuaOptions(const WriterOptions& options)
{
    // The default rules apply: case-sensitive words, no '$', no reserved form, and no words used
    // by the table's own text.
    return checkListOptions(options, {"Lua", "lua"});
}

} // namespace hexquill
