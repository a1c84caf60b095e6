/*
 * Times each table's conversion on one shared 131,072-line dump, in three ways: through the pane
 * entry points, building a pane from the text alone, and through the stream converter with the
 * fast or the plain kernels. The dump text is built once, on the first call to dump(), and every
 * later benchmark reuses it. Each benchmark reports its throughput as the dump's size times its
 * iterations.
 */
#include <benchmark/benchmark.h>

#include "bench/dump_text.h"
#include "conversion/kernels.h"
#include "conversion/line_by_line/conversion_frame.h"
#include "conversion/streaming/stream_converter.h"

using namespace hexquill;

namespace {

// The dump of a 1 MiB binary: 131,072 lines.
constexpr std::size_t kLines = 131072;

const std::string& dump()
{
    // A function-local static, so the text is built on the first call only and every benchmark
    // after that shares it.
    static const std::string text = makeDumpText(kLines);
    return text;
}

template <void (*Entry)(ConversionPanes&)>
void BM_PaneConversion(benchmark::State& state)
{
    // The pane is built from the text once, outside the timed loop, so only the conversion is
    // timed.
    const TextPane pasted = TextPane::fromText(dump());
    for (auto _ : state) {
        // Each iteration copies the pasted pane and starts from empty output and saved panes and
        // an empty table string, so no run sees the result of an earlier one.
        TextPane input = pasted, output, saved;
        std::string tableStr;
        ConversionPanes panes{input, output, saved, tableStr};
        Entry(panes);
        // Keeps the output's size observed, so the conversion cannot be dropped as unused.
        benchmark::DoNotOptimize(output.size());
    }
    // Each dump line is 44 bytes (8 address digits, a blank, 8 × 3 for the bytes, two blanks, 8
    // ASCII and LF), so each iteration counts 131,072 × 44 = 5,767,168 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dump().size()));
}
BENCHMARK(BM_PaneConversion<&asmTable>)->Name("pane/asm")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneConversion<&cppTable>)->Name("pane/cpp")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneConversion<&delphiTable>)->Name("pane/delphi")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneConversion<&vbTable>)->Name("pane/vb")->Unit(benchmark::kMillisecond);

void BM_PaneFromText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TextPane::fromText(dump()).count());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dump().size()));
}
BENCHMARK(BM_PaneFromText)->Name("pane/from_text")->Unit(benchmark::kMillisecond);

// Arguments: the table, and 1 for the fast paths or 0 for the plain ones.
void BM_Stream(benchmark::State& state)
{
    const auto kind = static_cast<TableKind>(state.range(0));
    // A nonzero second argument picks Kernels::best(), and zero picks Kernels::plain().
    const ScopedKernels use(state.range(1) != 0 ? Kernels::best() : Kernels::plain());
    const StreamSettings settings;
    // Only counts the bytes written, so storing the output adds nothing to the timing.
    struct CountingSink : ByteSink {
        std::size_t bytes = 0;
        void write(std::string_view text) override { bytes += text.size(); }
    };
    for (auto _ : state) {
        CountingSink sink;
        StreamConverter converter(kind, sink, settings);
        converter.feed(dump());
        converter.finish();
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dump().size()));
}
// The product of four tables and fast 1 or 0 registers eight runs.
BENCHMARK(BM_Stream)
    ->Name("stream")
    ->ArgNames({"table", "fast"})
    ->ArgsProduct({{static_cast<int>(TableKind::Asm), static_cast<int>(TableKind::Cpp),
                    static_cast<int>(TableKind::Delphi), static_cast<int>(TableKind::Vb)},
                   {1, 0}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
