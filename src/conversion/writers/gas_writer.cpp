#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

// data:
//     .byte 0x55, 0x8B, 0xEC
//     .set data_len, . - data
std::unique_ptr<ByteReceiver> makeGasWriter(const WriterOptions& options, ByteSink& out)
{
    const std::string length =
        options.lengthSymbol ? "    .set " + options.name + "_len, . - " + options.name + "\n" : "";
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.head = options.name + ":\n    .byte ";
    layout.lineBreak = "\n    .byte ";
    layout.lineCut = 2;
    layout.tail = "\n" + length;
    layout.tailCut = 2;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = options.name + ":\n" + length;
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkGasOptions(const WriterOptions& options)
{
    // Register names are written with a % in AT&T syntax, so they are free
    // as labels; the Intel syntax mode takes them as registers.
    return checkListOptions(options, {"GAS", "gas", WordCase::Insensitive});
}

} // namespace hexquill
