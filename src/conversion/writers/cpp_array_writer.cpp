#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"
#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"
#include "conversion/writers/size_switch.h"

namespace hexquill {

namespace {

// The head of a std::array holds its size, so the bytes are held until the
// end up to this many; a larger table is a plain array made a std::array by
// std::bit_cast. (std::to_array would need no count either, but GCC 12 took
// 83 s and 2.3 GB to compile it for 1 MiB, against 7 s for the std::array
// and 12 s for the bit_cast.)
constexpr std::size_t kCountedLimit = std::size_t{64} << 10;

ListLayout elementList(const WriterOptions& options)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    layout.tailCut = 1;
    layout.perLine = options.perLine.value_or(16);
    return layout;
}

// constexpr std::array<std::uint8_t, 3> data{
//     0x55, 0x8B, 0xEC,
// };
std::unique_ptr<ByteReceiver> makeCounted(const WriterOptions& options, ByteSink& out, std::size_t byteCount)
{
    const std::string type = "std::array<std::uint8_t, " + std::to_string(byteCount) + ">";
    ListLayout layout = elementList(options);
    layout.head = "constexpr " + type + " " + options.name + "{\n    ";
    layout.tail = "\n};\n";
    layout.empty = "constexpr " + type + " " + options.name + "{};\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

// constexpr std::uint8_t data_bytes[] = {
//     0x55, 0x8B, 0xEC,
// };
// constexpr auto data = std::bit_cast<std::array<std::uint8_t, sizeof data_bytes>>(data_bytes);
std::unique_ptr<ByteReceiver> makeBitCast(const WriterOptions& options, ByteSink& out)
{
    const std::string bytes = options.name + "_bytes";
    ListLayout layout = elementList(options);
    layout.head = "constexpr std::uint8_t " + bytes + "[] = {\n    ";
    layout.tail = "\n};\nconstexpr auto " + options.name + " = std::bit_cast<std::array<std::uint8_t, sizeof " + bytes +
                  ">>(" + bytes + ");\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

} // namespace

std::unique_ptr<ByteReceiver> makeCppArrayWriter(const WriterOptions& options, ByteSink& out)
{
    return std::make_unique<SizeSwitch>(
        kCountedLimit, [options, &out](std::size_t byteCount) { return makeCounted(options, out, byteCount); },
        [options, &out] { return makeBitCast(options, out); });
}

std::optional<std::string> checkCppArrayOptions(const WriterOptions& options)
{
    return checkListOptions(options, {.language = "C++",
                                      .wordList = "cpp-array",
                                      .used = {"std"},
                                      .form = ReservedForm::Implementation});
}

} // namespace hexquill
