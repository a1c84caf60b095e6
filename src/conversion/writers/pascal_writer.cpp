#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

// const
//   data: array of Byte = [
//     $55, $8B, $EC
//   ];
// A dynamic array constant (Free Pascal 3.2, Delphi mode) needs no bounds, so
// nothing is counted before the first line, and it may be empty.
std::unique_ptr<ByteReceiver> makePascalWriter(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "$") + ", "; });
    layout.head = "const\n  " + options.name + ": array of Byte = [\n    ";
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    layout.tail = "\n  ];\n";
    layout.tailCut = 2;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "const\n  " + options.name + ": array of Byte = [];\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkPascalOptions(const WriterOptions& options)
{
    // Free Pascal reads no longer identifier.
    return checkListOptions(options, {.language = "Pascal",
                                      .wordList = "pascal",
                                      .wordCase = WordCase::Insensitive,
                                      .used = {"Byte"},
                                      .maxLength = 127});
}

} // namespace hexquill
