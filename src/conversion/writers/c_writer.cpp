#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

const IdentifierRules kCNameRules{
    .language = "C", .wordList = "c", .used = {"size_t"}, .form = ReservedForm::Implementation};

// const unsigned char data[] = {
//     0x55, 0x8B, 0xEC,
// };
// const size_t data_len = sizeof data;
std::unique_ptr<ByteReceiver> makeCWriter(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.head = "const unsigned char " + options.name + "[] = {\n    ";
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    layout.tail = "\n};\n";
    layout.tailCut = 1;
    if (options.lengthSymbol)
        layout.tail += "const size_t " + options.name + "_len = sizeof " + options.name + ";\n";
    layout.perLine = options.perLine.value_or(16);
    layout.emptyError = "C has no empty array: the input holds no bytes";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkCOptions(const WriterOptions& options)
{
    return checkListOptions(options, kCNameRules);
}

} // namespace hexquill
