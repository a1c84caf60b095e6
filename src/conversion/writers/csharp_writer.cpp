#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

// static readonly byte[] data = {
//     0x55, 0x8B, 0xEC,
// };
std::unique_ptr<ByteReceiver> makeCSharpWriter(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.head = "static readonly byte[] " + options.name + " = {\n    ";
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    layout.tail = "\n};\n";
    layout.tailCut = 1;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "static readonly byte[] " + options.name + " = { };\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkCSharpOptions(const WriterOptions& options)
{
    return checkListOptions(options, {"C#", "csharp"});
}

} // namespace hexquill
