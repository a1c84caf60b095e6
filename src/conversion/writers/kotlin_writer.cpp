/*
 * Writes a Kotlin ByteArray in one of two forms picked by size through makeJvmTable. The plain
 * form calls byteArrayOf with a literal for each byte. The larger form writes hex digits in raw
 * triple-quoted strings, one per chunk, joined when the code runs. The joined text has its
 * whitespace stripped and is parsed two digits at a time.
 */
#include "conversion/writers/identifiers.h"
#include "conversion/writers/jvm_tables.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

namespace {

// val data = byteArrayOf(
//     0x55, 0x8B.toByte(), 0xEC.toByte()
// )
std::unique_ptr<ByteReceiver> makePlain(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) {
        if (options.base == ValueBase::Decimal)
            return signedDecimal(value) + ", ";
        // Kotlin reads 0x8B as an Int of 139, which needs toByte(); literals up to 0x7F fit a Byte
        // as they are.
        return "0x" + hexDigits(value, options.hexCase) + (value > 0x7F ? ".toByte(), " : ", ");
    });
    layout.head = "val " + options.name + " = byteArrayOf(\n    ";
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    // No trailing comma: Kotlin before 1.4 rejects it.
    layout.tail = "\n)\n";
    // Cutting two characters drops the last entry's ", ", so "0xEC.toByte(), " ends as
    // "0xEC.toByte()".
    layout.tailCut = 2;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "val " + options.name + " = byteArrayOf()\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

// val data: ByteArray = arrayOf(
//     """
//     558BEC...
//     """,
//     """
//     83C4F0...
//     """
// ).joinToString("").filter { !it.isWhitespace() }.chunked(2).map { it.toInt(16).toByte() }.toByteArray()
std::unique_ptr<ByteReceiver> makeRawStrings(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return hexDigits(value, options.hexCase); });
    layout.head = "val " + options.name + ": ByteArray = arrayOf(\n    \"\"\"\n    ";
    layout.lineBreak = "\n    ";
    layout.perLine = options.perLine.value_or(16);
    // Each line costs 2 * perLine digits plus 5 for its four-space indent and newline, so perLine
    // 16 gives 32768 / 37 = 885 lines per string.
    layout.chunkLines = std::max<std::size_t>(1, kJvmDigitsPerConstant / (2 * layout.perLine + 5));
    // This closes one raw string and opens the next as a new argument of arrayOf.
    layout.chunkBreak = "\n    \"\"\",\n    \"\"\"\n    ";
    // The raw strings keep their indentation and newlines, which the filter removes before
    // chunked(2) pairs up the digits.
    layout.tail = "\n    \"\"\"\n).joinToString(\"\").filter { !it.isWhitespace() }.chunked(2)"
                  ".map { it.toInt(16).toByte() }.toByteArray()\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

} // namespace

std::unique_ptr<ByteReceiver> makeKotlinWriter(const WriterOptions& options, ByteSink& out)
{
    // Large argument lists of byteArrayOf also crash older Kotlin compilers.
    return makeJvmTable(options, out, makePlain, makeRawStrings);
}

std::optional<std::string> checkKotlinOptions(const WriterOptions& options)
{
    // Kotlin also bars names made only of underscores.
    return checkListOptions(options, {.language = "Kotlin", .wordList = "kotlin", .form = ReservedForm::Underscores},
                            kJvmMaxPerLine);
}

} // namespace hexquill
