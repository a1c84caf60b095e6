// Any text through the detector and every dump reader, with every option:
// a reading either gives bytes and a summary that counts them or stops with a
// DumpError, and reads the same in one piece as in small chunks, and by the
// plain paths as by the fast ones.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/kernels.h"
#include "conversion/readers/dump_reading.h"
#include "fuzz/invariant.h"

using namespace hexquill;

namespace {

// Hashes the bytes instead of keeping them; stops a reading whose repeats or
// filled gaps would run past a bound, so that each input stays quick.
struct BoundedFingerprint : ByteReceiver {
    // Thrown when the running count passes 4 << 20 = 4,194,304 bytes. The count is raised first,
    // so the piece that crosses the bound is counted.
    struct TooMuch {};
    void take(std::span<const std::uint8_t> bytes) override
    {
        count += bytes.size();
        if (count > (std::uint64_t{4} << 20))
            throw TooMuch{};
        // Folds in each byte by xor, then multiply, so the order of the bytes changes the hash.
        for (const std::uint8_t byte : bytes)
            hash = (hash ^ byte) * 0x100000001B3u;
    }
    // Counted rather than flagged, so read can require that finish came exactly once.
    void finish() override { ++finished; }
    std::uint64_t count = 0;
    std::uint64_t hash = 0xCBF29CE484222325u;
    int finished = 0;
};

// A success has a summary, a DumpError stop has its line and message, and hitting the bound sets
// tooMuch. The count and hash are kept in every case.
struct Outcome {
    bool tooMuch = false;
    std::optional<DumpSummary> summary;
    std::optional<std::pair<std::uint64_t, std::string>> error;
    std::uint64_t count = 0, hash = 0;
    std::size_t warnings = 0;
};

Outcome read(std::string_view text, const ReadOptions& options, std::size_t chunk)
{
    BoundedFingerprint out;
    Outcome outcome;
    try {
        DumpReader reader(options, out, [&outcome](const DumpWarning& warning) {
            require(!warning.message.empty(), "a warning says something");
            ++outcome.warnings;
        });
        // A chunk of text.size() + 1 feeds the text in one piece, and no piece at all when it is
        // empty.
        for (std::size_t at = 0; at < text.size(); at += chunk)
            reader.feed(text.substr(at, chunk));
        outcome.summary = reader.finish();
        require(out.finished == 1, "a reading that succeeds finishes its output once");
        require(outcome.summary->byteCount == out.count, "the summary counts the bytes given");
    } catch (const DumpError& error) {
        require(!outcome.summary, "a reading never both succeeds and stops");
        require(std::string_view(error.what()).size() > 0, "a stopped reading says why");
        outcome.error = {error.line(), error.what()};
    } catch (const BoundedFingerprint::TooMuch&) {
        outcome.tooMuch = true;
    }
    // The count and hash are recorded even after a stop, so the bytes given before the stop are
    // compared too.
    outcome.count = out.count;
    outcome.hash = out.hash;
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto names = dumpFormatNames();
    ReadOptions options;
    options.from = std::string(names[data[0] % names.size()]);
    const std::uint8_t flags = data[1];
    // Bit 0 joins gaps; otherwise bit 1 fills them. Bit 2 sets unreadableFill to 0. Bits 3 and 4
    // force big or little endian. Bit 5 is strict. The top two bits set chunks of 1 to 4. For
    // flags 0xC5: Join, unreadableFill 0, not strict, chunks of 4.
    options.gaps = flags & 1 ? GapRule::Join : flags & 2 ? GapRule::Fill : GapRule::Stop;
    options.gapFill = 0xAA;
    if (flags & 4)
        options.unreadableFill = 0;
    options.endian = flags & 8 ? Endian::Big : flags & 16 ? Endian::Little : Endian::Auto;
    options.strict = flags & 32;
    const std::size_t chunk = 1 + (flags >> 6);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const Outcome whole = read(text, options, text.size() + 1);
    const Outcome pieces = read(text, options, chunk);
    Outcome plain;
    {
        const ScopedKernels use(Kernels::plain());
        // The same whole-text reading, with the plain kernels only while use is in scope.
        plain = read(text, options, text.size() + 1);
    }
    // A run stopped by the bound proves nothing, so the input is skipped.
    if (whole.tooMuch || pieces.tooMuch || plain.tooMuch)
        return 0;
    require(whole.error == plain.error, "the plain paths stop with the same message at the same line");
    require(whole.count == plain.count && whole.hash == plain.hash, "the same bytes by the plain paths");
    require(whole.warnings == plain.warnings, "the same warnings by the plain paths");
    if (whole.summary)
        require(whole.summary->format == plain.summary->format, "the same format by the plain paths");
    require(whole.error.has_value() == pieces.error.has_value(), "chunks stop where the whole text stops");
    require(whole.error == pieces.error, "the same message at the same line in chunks");
    require(whole.count == pieces.count && whole.hash == pieces.hash, "the same bytes in chunks");
    require(whole.warnings == pieces.warnings, "the same warnings in chunks");
    if (whole.summary)
        require(whole.summary->format == pieces.summary->format, "the same format in chunks");
    return 0;
}
