/*
 * Writes a Java byte-array table in one of two forms, chosen through makeJvmTable by the table's
 * size. The plain form lists each byte as a literal. The larger form writes hex digits in string
 * constants that java.util.HexFormat parses when the class loads. Both forms build a ListLayout
 * whose 256 entries are filled once, then hand it to a ListWriter.
 */
#include "conversion/writers/identifiers.h"
#include "conversion/writers/jvm_tables.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

namespace {

// static final byte[] data = {
//     0x55, (byte) 0x8B, (byte) 0xEC,
// };
std::unique_ptr<ByteReceiver> makePlain(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) {
        if (options.base == ValueBase::Decimal)
            return signedDecimal(value) + ", ";
        // A hex literal above 0x7F is an int out of byte range (0x8B is 139), so it needs the
        // cast; decimal avoids this by writing -117.
        return (value > 0x7F ? "(byte) 0x" : "0x") + hexDigits(value, options.hexCase) + ", ";
    });
    layout.head = "static final byte[] " + options.name + " = {\n    ";
    layout.lineBreak = "\n    ";
    // Dropping one character before a line break removes the entry's trailing space and keeps its
    // comma.
    layout.lineCut = 1;
    layout.tail = "\n};\n";
    layout.tailCut = 1;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "static final byte[] " + options.name + " = {};\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

// static final byte[] data = java.util.HexFormat.of().parseHex(String.join("",
//     "558BEC..." +
//     "83C4F0...",
//     "B80000..."));
// Each argument of String.join is one constant of adjacent lines joined by
// the compiler; the arguments are joined when the class is loaded.
std::unique_ptr<ByteReceiver> makeHexStrings(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return hexDigits(value, options.hexCase); });
    layout.head = "static final byte[] " + options.name +
                  " = java.util.HexFormat.of().parseHex(String.join(\"\",\n    \"";
    layout.lineBreak = "\" +\n    \"";
    layout.perLine = options.perLine.value_or(16);
    // With perLine 16, one constant holds 32768 / 32 = 1024 lines, whose digits join with + into a
    // single constant.
    layout.chunkLines = std::max<std::size_t>(1, kJvmDigitsPerConstant / (2 * layout.perLine));
    // Closing the string with a comma starts the next argument of String.join.
    layout.chunkBreak = "\",\n    \"";
    layout.tail = "\"));\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

} // namespace

std::unique_ptr<ByteReceiver> makeJavaWriter(const WriterOptions& options, ByteSink& out)
{
    return makeJvmTable(options, out, makePlain, makeHexStrings);
}

std::optional<std::string> checkJavaOptions(const WriterOptions& options)
{
    // The strings form names java.util and String, so a table named either would hide them.
    return checkListOptions(
        options, {.language = "Java", .wordList = "java", .used = {"java", "String"}, .dollar = true},
        kJvmMaxPerLine);
}

} // namespace hexquill
