#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"
#include "conversion/writers/size_switch.h"

namespace hexquill {

namespace {

// A class's static initializers share one method of at most 64 KiB of code,
// and an array initializer costs about seven bytes of it per element: tables
// up to this size are plain initializers, larger ones hex strings.
constexpr std::size_t kPlainLimit = 2048;

// Hex digits per string constant stay well under the class file's 65535.
constexpr std::size_t kDigitsPerConstant = 32768;

// static final byte[] data = {
//     0x55, (byte) 0x8B, (byte) 0xEC,
// };
std::unique_ptr<ByteReceiver> makePlain(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) {
        if (options.base == ValueBase::Decimal)
            return signedDecimal(value) + ", ";
        return (value > 0x7F ? "(byte) 0x" : "0x") + hexDigits(value, options.hexCase) + ", ";
    });
    layout.head = "static final byte[] " + options.name + " = {\n    ";
    layout.lineBreak = "\n    ";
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
    layout.chunkLines = std::max<std::size_t>(1, kDigitsPerConstant / (2 * layout.perLine));
    layout.chunkBreak = "\",\n    \"";
    layout.tail = "\"));\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

} // namespace

std::unique_ptr<ByteReceiver> makeJavaWriter(const WriterOptions& options, ByteSink& out)
{
    return std::make_unique<SizeSwitch>(
        kPlainLimit, [options, &out](std::size_t) { return makePlain(options, out); },
        [options, &out] { return makeHexStrings(options, out); });
}

std::optional<std::string> checkJavaOptions(const WriterOptions& options)
{
    // A line of hex digits stays within one string constant.
    return checkListOptions(
        options, {.language = "Java", .wordList = "java", .used = {"java", "String"}, .dollar = true},
        kDigitsPerConstant / 2);
}

} // namespace hexquill
