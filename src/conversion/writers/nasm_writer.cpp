#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

// data:
//     db 0x55, 0x8B, 0xEC
// data_len equ $ - data
std::unique_ptr<ByteReceiver> makeNasmWriter(const WriterOptions& options, ByteSink& out)
{
    const std::string length = options.lengthSymbol ? options.name + "_len equ $ - " + options.name + "\n" : "";
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.head = options.name + ":\n    db ";
    layout.lineBreak = "\n    db ";
    layout.lineCut = 2;
    layout.tail = "\n" + length;
    layout.tailCut = 2;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = options.name + ":\n" + length;
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkNasmOptions(const WriterOptions& options)
{
    return checkListOptions(options, {.language = "NASM",
                                      .wordList = "nasm",
                                      .wordCase = WordCase::Insensitive,
                                      .form = ReservedForm::AssemblerMacro});
}

} // namespace hexquill
