// Any bytes as pasted pane text, through each of the four conversions, checked
// against what holds for every input; and the same bytes through the four
// tables' byte writers, checked against the conversions of their Trivo dump.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "conversion/kernels.h"
#include "conversion/line_by_line/conversion_frame.h"
#include "conversion/streaming/stream_converter.h"
#include "conversion/utf8_text.h"
#include "conversion/writers/byte_writers.h"
#include "fuzz/invariant.h"
#include "tests/common/counted_cpp_table.h"
#include "tests/common/trivo_dump.h"

using namespace hexquill;

namespace {

// Steps by characterLength from each position, so multi-byte characters count once.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterLength(text, at))
        ++count;
    return count;
}

// Calls check(line) for every line of a text whose lines each end with LF.
template <class Check>
void forEachLine(std::string_view text, Check check)
{
    // Because a non-empty text must end with LF, find always succeeds, and remove_prefix(end + 1)
    // stays within the text.
    require(text.empty() || text.back() == '\n', "table lines end with a line end");
    while (!text.empty()) {
        const auto end = text.find('\n');
        check(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
}

// table[N] := $PP;  or  table(N) = &HPP, numbered from 1 without a gap.
void checkAssignments(std::string_view text, std::string_view open, std::string_view middle, std::string_view close)
{
    // Pre-incremented from 0, so the first line must carry 1 and each later line the next number.
    // In Delphi, the second line must start "table[2] := $".
    long long expected = 0;
    forEachLine(text, [&](std::string_view line) {
        const std::string head = "table" + std::string(open) + toDecimal(++expected) + std::string(middle);
        require(line.starts_with(head), "assignment head and number");
        require(line.ends_with(close), "assignment close");
        // The text between head and close. For VB the close is empty, so the pair runs to the
        // line's end.
        const std::string_view pair = line.substr(head.size(), line.size() - head.size() - close.size());
        // The length is counted in characters, not bytes.
        require(characterCount(pair) <= 2, "a pair is at most two characters");
        require(pair.find(' ') == std::string_view::npos, "no blank in a pair");
    });
}

void checkAsm(std::string_view text)
{
    forEachLine(text, [](std::string_view line) {
        // Searching for a blank from index 3 passes the one after "db" at index 2, so that is the
        // only blank allowed.
        require(line.size() >= 6 && line.starts_with("db 0") && line.ends_with("h"), "db line shape");
        require(line.find(' ', 3) == std::string_view::npos, "one blank in a db line");
    });
}

void checkCpp(std::string_view text)
{
    require(text.find('\n') == std::string_view::npos, "the C++ table is one line");
    // Empty output has no shape to check.
    if (text.empty())
        return;
    require(text.starts_with(" BYTE table[") && text.ends_with("}"), "C++ table shape");
    const std::size_t sizeEnd = text.find("] = {");
    require(sizeEnd != std::string_view::npos, "C++ table size");
    // 12 is the length of " BYTE table[". For " BYTE table[16] = {", the size is "16". A leading
    // '0' is refused, and with it a size of 0.
    const std::string_view size = text.substr(12, sizeEnd - 12);
    require(!size.empty() && size.find_first_not_of("0123456789") == std::string_view::npos && size[0] != '0',
            "C++ table size in decimal");
}

// Blocks and page steps so small that nearly every input overflows a block
// and puts its C++ table in page memory; run with the plain paths.
const StreamSettings kSmall{.outputBlockBytes = 16, .pageStepBytes = 64};

std::string convertWith(const StreamSettings& settings, TableKind kind, std::string_view text)
{
    StringSink sink;
    StreamConverter converter(kind, sink, settings);
    converter.feed(text);
    converter.finish();
    // The text goes in as one feed.
    return std::move(sink.text);
}

std::string convertInPanes(void (*entry)(ConversionPanes&), const TextPane& pasted)
{
    TextPane input = pasted, output, saved;
    std::string tableStr;
    ConversionPanes panes{input, output, saved, tableStr};
    entry(panes);
    // The entry must leave the input line for line as pasted, and put the same lines in the saved
    // pane.
    require(input.lines() == pasted.lines(), "the input is restored line for line");
    require(saved.lines() == pasted.lines(), "the saved copy holds the input");
    return output.text();
}

// The bytes through the table's byte writer, in pieces of up to 13 bytes.
std::string writeTable(TableKind kind, std::span<const std::uint8_t> bytes)
{
    StringSink sink;
    const std::unique_ptr<ByteReceiver> writer =
        makeByteWriter(tableWriters()[static_cast<std::size_t>(kind)].name, {}, sink);
    // With 30 bytes, the writer takes 13, 13, then 4.
    for (std::size_t at = 0; at < bytes.size(); at += 13)
        writer->take(bytes.subspan(at, std::min<std::size_t>(13, bytes.size() - at)));
    writer->finish();
    return std::move(sink.text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The raw fuzz bytes, read as pasted pane text.
    const TextPane pasted = TextPane::fromText(text);

    struct Table {
        void (*entry)(ConversionPanes&);
        TableKind kind;
    };
    const Table tables[] = {{&asmTable, TableKind::Asm},
                            {&cppTable, TableKind::Cpp},
                            {&delphiTable, TableKind::Delphi},
                            {&vbTable, TableKind::Vb}};
    // The same bytes as a Trivo dump. It is built once, and each table converts it for comparison
    // with its byte writer.
    const TextPane dumpOfBytes = TextPane::fromText(trivoDumpOf(std::span(data, size)));
    for (const Table& table : tables) {
        require(writeTable(table.kind, std::span(data, size)) == convertInPanes(table.entry, dumpOfBytes),
                "the table's byte writer writes what the panes make of a Trivo dump of the bytes");
        const std::string output = convertInPanes(table.entry, pasted);
        // Converting the same pasted pane a second time must give the same output.
        require(convertInPanes(table.entry, pasted) == output, "the same input gives the same output");
        require(convertText(table.kind, text) == output, "the stream conversion writes what the pane holds");
        if (table.kind == TableKind::Cpp)
            require(countedCppTable(text) == output, "the counted C++ table is the same");
        {
            // The plain kernels hold only within this block, together with kSmall's tiny blocks
            // and page steps.
            const ScopedKernels plain(Kernels::plain());
            require(convertWith(kSmall, table.kind, text) == output,
                    "the plain paths with small blocks and page steps write the same");
            if (table.kind == TableKind::Cpp)
                require(countedCppTable(text, kSmall) == output, "and the counted C++ table");
        }
        // Each table's output gets its shape check: db lines, one C++ line, or numbered Delphi or
        // VB assignments.
        switch (table.kind) {
        case TableKind::Asm: checkAsm(output); break;
        case TableKind::Cpp: checkCpp(output); break;
        case TableKind::Delphi: checkAssignments(output, "[", "] := $", ";"); break;
        case TableKind::Vb: checkAssignments(output, "(", ") = &H", ""); break;
        }
    }
    return 0;
}
