#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

// var data = []byte{
// 	0x55, 0x8B, 0xEC,
// }
// Indented with a tab, as gofmt leaves it; the last comma is required.
std::unique_ptr<ByteReceiver> makeGoWriter(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.head = "var " + options.name + " = []byte{\n\t";
    layout.lineBreak = "\n\t";
    layout.lineCut = 1;
    layout.tail = "\n}\n";
    layout.tailCut = 1;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "var " + options.name + " = []byte{}\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkGoOptions(const WriterOptions& options)
{
    return checkListOptions(options, {"Go", "go", WordCase::Sensitive, {"byte"}});
}

} // namespace hexquill
