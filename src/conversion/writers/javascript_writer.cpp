/*
 * Writes the bytes as a JavaScript Uint8Array built from an array literal. Lines are indented four
 * spaces, and the last entry keeps its comma while its trailing space is cut. No bytes give an
 * empty array.
 */
#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

// const data = new Uint8Array([
//     0x55, 0x8B, 0xEC,
// ]);
std::unique_ptr<ByteReceiver> makeJavaScriptWriter(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.head = "const " + options.name + " = new Uint8Array([\n    ";
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    layout.tail = "\n]);\n";
    layout.tailCut = 1;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "const " + options.name + " = new Uint8Array([]);\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkJavaScriptOptions(const WriterOptions& options)
{
    // '$' is allowed in names here, and Uint8Array is barred because the table's text calls it.
    return checkListOptions(options,
                            {.language = "JavaScript", .wordList = "js", .used = {"Uint8Array"}, .dollar = true});
}

} // namespace hexquill
