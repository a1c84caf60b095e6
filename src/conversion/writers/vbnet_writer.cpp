#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

// Dim data As Byte() = {
//     &H55, &H8B, &HEC
// }
// VB.NET continues a line after '{' and ',' and before '}' by itself.
std::unique_ptr<ByteReceiver> makeVbNetWriter(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "&H") + ", "; });
    layout.head = "Dim " + options.name + " As Byte() = {\n    ";
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    layout.tail = "\n}\n";
    layout.tailCut = 2;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "Dim " + options.name + " As Byte() = {}\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkVbNetOptions(const WriterOptions& options)
{
    return checkListOptions(options, {.language = "VB.NET",
                                      .wordList = "vbnet",
                                      .wordCase = WordCase::Insensitive,
                                      .form = ReservedForm::Underscores});
}

} // namespace hexquill
