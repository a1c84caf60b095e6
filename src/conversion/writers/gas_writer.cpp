#include "conversion/writers/assembler_list.h"
#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"

namespace hexquill {

// data:
//     .byte 0x55, 0x8B, 0xEC
//     .set data_len, . - data
std::unique_ptr<ByteReceiver> makeGasWriter(const WriterOptions& options, ByteSink& out)
{
    std::string length = options.lengthSymbol ? "    .set " + options.name + "_len, . - " + options.name + "\n" : "";
    return makeAssemblerList({options.name + ":", ".byte ", "0x", "", std::move(length)}, options, out);
}

std::optional<std::string> checkGasOptions(const WriterOptions& options)
{
    // Register names are written with a % in AT&T syntax, so they are free
    // as labels; the Intel syntax mode takes them as registers.
    return checkListOptions(options, {"GAS", "gas", WordCase::Insensitive});
}

} // namespace hexquill
