#include "conversion/writers/assembler_list.h"
#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"

namespace hexquill {

// data:
//     db 0x55, 0x8B, 0xEC
// data_len equ $ - data
std::unique_ptr<ByteReceiver> makeNasmWriter(const WriterOptions& options, ByteSink& out)
{
    std::string length = options.lengthSymbol ? options.name + "_len equ $ - " + options.name + "\n" : "";
    return makeAssemblerList({options.name + ":", "db ", "0x", "", std::move(length)}, options, out);
}

std::optional<std::string> checkNasmOptions(const WriterOptions& options)
{
    return checkListOptions(options, {.language = "NASM",
                                      .wordList = "nasm",
                                      .wordCase = WordCase::Insensitive,
                                      .form = ReservedForm::AssemblerMacro});
}

} // namespace hexquill
