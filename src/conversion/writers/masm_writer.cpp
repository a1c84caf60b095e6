#include "conversion/writers/assembler_list.h"
#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"

namespace hexquill {

namespace {

// "    db " and at most 84 elements of "0FFh, " less the last ", ".
constexpr std::size_t kMaxMasmPerLine = 84;
static_assert(7 + 6 * kMaxMasmPerLine - 2 <= 512);

// MASM reads names of at most 247 characters, and name_len is 4 longer.
constexpr std::size_t kMaxMasmName = 247 - 4;

} // namespace

// data LABEL BYTE
//     db 055h, 08Bh, 0ECh
// data_len EQU $ - data
// A hex number starts with a digit, so every value gets a leading 0.
std::unique_ptr<ByteReceiver> makeMasmWriter(const WriterOptions& options, ByteSink& out)
{
    std::string length = options.lengthSymbol ? options.name + "_len EQU $ - " + options.name + "\n" : "";
    return makeAssemblerList({options.name + " LABEL BYTE", "db ", "0", "h", std::move(length)}, options, out);
}

std::optional<std::string> checkMasmOptions(const WriterOptions& options)
{
    // MASM reads lines of at most 512 characters.
    return checkListOptions(
        options, {.language = "MASM", .wordList = "masm", .wordCase = WordCase::Insensitive, .maxLength = kMaxMasmName},
        kMaxMasmPerLine);
}

} // namespace hexquill
