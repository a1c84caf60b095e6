#include "conversion/readers/format_detector.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

namespace {

// Takes bytes and keeps only their count and a hash of the first ones, so
// that readings can be compared at any size, a huge filled gap included,
// without the time of hashing it all.
class ByteFingerprint : public ByteReceiver {
public:
    void take(std::span<const std::uint8_t> bytes) override
    {
        constexpr std::uint64_t kHashed = 16u << 20;
        if (count < kHashed)
            for (const std::uint8_t byte : bytes.first(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), kHashed - count))))
                hash = (hash ^ byte) * 0x100000001B3u;
        count += bytes.size();
    }
    void finish() override {}
    std::uint64_t hash = 0xCBF29CE484222325u;
    std::uint64_t count = 0;
};

struct Trial {
    const DumpFormat* format;
    std::string caption;
    std::uint64_t dataLines = 0;
    std::uint64_t warnings = 0;
    std::uint64_t count = 0;
    std::uint64_t hash = 0;
    std::optional<DumpError> error;
};

Trial tryFormat(const DumpFormat& format, std::span<const HeldLine> lines, bool atEnd, const ReadOptions& options)
{
    ByteFingerprint bytes;
    Trial trial{&format, {}, 0, 0, 0, 0, std::nullopt};
    ByteTrack track(options, bytes, [&trial](const DumpWarning&) { ++trial.warnings; });
    track.limitRepeats(1u << 20);
    const std::unique_ptr<FormatReader> reader = format.make(track);
    try {
        for (const HeldLine& line : lines)
            reader->line(line.text, line.number);
        if (atEnd)
            reader->finish(lines.empty() ? 0 : lines.back().number);
    } catch (const DumpError& error) {
        trial.error = error;
    }
    track.flush();
    trial.caption = reader->caption();
    trial.dataLines = reader->dataLines();
    trial.count = bytes.count + track.skippedBytes();
    trial.hash = bytes.hash;
    return trial;
}

// Text encodings of letters and digits that read many a word or hex digits.
bool isTextEncoding(const DumpFormat& format) { return format.name == "base64" || format.name == "base32"; }

bool hexDigitsAlone(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return hexValue(c) >= 0 || isBlank(c) || c == '\r'; });
}

bool hexDigitsAlone(std::span<const HeldLine> lines)
{
    return std::all_of(lines.begin(), lines.end(), [](const HeldLine& line) { return hexDigitsAlone(line.text); });
}

// Shapes of a first line that only one format writes: where nothing reads
// the text, that format's reason is the one to give. A line of hex digits
// alone is plain hex where it is one stream, or its first word a byte (a
// longer first word is an address, another format's).
struct FirstLineShape {
    std::string_view format;
    bool (*has)(std::string_view line);
};

constexpr FirstLineShape kFirstLineShapes[] = {
    {"ihex", [](std::string_view line) { return line.starts_with(":") && hexDigitsAlone(line.substr(1)); }},
    {"srec",
     [](std::string_view line) {
         return line.size() > 1 && line[0] == 'S' && line[1] >= '0' && line[1] <= '9' && hexDigitsAlone(line.substr(2));
     }},
    {"tekhex", [](std::string_view line) { return line.starts_with("%") && hexDigitsAlone(line.substr(1)); }},
    {"tektronix", [](std::string_view line) { return line.starts_with("/") && hexDigitsAlone(line.substr(1)); }},
    {"hex",
     [](std::string_view line) {
         const auto firstEnd = std::find_if(line.begin(), line.end(), isBlank);
         return hexDigitsAlone(line) && (firstEnd - line.begin() <= 2 || trim({firstEnd, line.end()}).empty());
     }},
};

// The reading that stopped on a text of the shape its format writes.
const Trial* nearestFailure(std::span<const Trial> failures, std::string_view firstLine)
{
    for (const FirstLineShape& shape : kFirstLineShapes) {
        if (!shape.has(firstLine))
            continue;
        const auto near = std::find_if(failures.begin(), failures.end(),
                                       [&shape](const Trial& t) { return t.format->name == shape.format; });
        if (near != failures.end())
            return &*near;
    }
    return nullptr;
}

} // namespace

const DumpFormat* detectDumpFormat(std::span<const HeldLine> lines, bool atEnd, const ReadOptions& options)
{
    const auto firstText = std::find_if(lines.begin(), lines.end(), [](const HeldLine& line) { return !trim(line.text).empty(); });
    if (firstText == lines.end())
        return nullptr;

    std::vector<Trial> fits, failures;
    for (const DumpFormat& format : dumpFormats()) {
        if (format.namedOnly)
            continue;
        if (format.lastResort) {
            // A reading of no byte (od's length line alone, "000000") leaves
            // the last resorts to be read beside it.
            const bool otherFits = std::any_of(fits.begin(), fits.end(), [](const Trial& t) {
                return !t.format->lastResort && (t.count != 0 || t.format->checksummed);
            });
            // A reading that stopped rules them out where it read bytes or
            // asks for an option that reads them (the byte order, a fill for
            // "??"); one that read only length lines of no bytes ("00000000"
            // as hexdump's and od's) and then stopped does not.
            const bool addressedFailure = std::any_of(failures.begin(), failures.end(), [](const Trial& t) {
                const DumpRemedy remedy = t.error->remedy();
                const bool asksForBytes = remedy != DumpRemedy::None && remedy != DumpRemedy::JoinOrFillGaps &&
                                          remedy != DumpRemedy::JoinGaps;
                return !t.format->lastResort && t.dataLines > 0 &&
                       (t.count != 0 || t.format->checksummed || asksForBytes);
            });
            // A record of a checksummed format's own shape that its reader
            // refused (a wrong checksum) is that format's damaged text: the
            // last resorts would read its digits as plain hex.
            const Trial* ownShape = nearestFailure(failures, trim(firstText->text));
            const bool damagedRecord = ownShape && ownShape->format->checksummed;
            if (otherFits || addressedFailure || damagedRecord)
                continue;
        }
        Trial trial = tryFormat(format, lines, atEnd, options);
        if (trial.error)
            failures.push_back(std::move(trial));
        else if (trial.dataLines > 0)
            fits.push_back(std::move(trial));
    }
    if (fits.empty()) {
        // The format that read furthest before it stopped says best why;
        // Base64 and Base32 read many a word ("hello", "HELLO"), and say why
        // only of lines of 64 characters or more, as their encoders write them.
        std::erase_if(failures, [lines](const Trial& t) {
            return isTextEncoding(*t.format) && std::none_of(lines.begin(), lines.end(), [](const HeldLine& line) {
                       return trim(line.text).size() >= 64;
                   });
        });
        const auto furthest = std::max_element(failures.begin(), failures.end(), [](const Trial& a, const Trial& b) {
            return a.dataLines < b.dataLines;
        });
        if (furthest != failures.end() && furthest->dataLines > 0)
            throw DumpError(furthest->error->line(),
                            std::string(furthest->error->what()) + " (read as " + furthest->caption + ")",
                            furthest->error->remedy(), furthest->error->formats());
        if (const Trial* near = nearestFailure(failures, trim(firstText->text)))
            throw DumpError(near->error->line(), "read as " + near->caption + ": " + near->error->what(),
                            DumpRemedy::NameTheFormat);
        throw DumpError(firstText->number, "no dump format known here reads this text: " + quoteText(firstText->text),
                        DumpRemedy::NameTheFormat);
    }
    // Lines that plain hex reads until one it cannot, and that all read as
    // Base64, are as likely a damaged hex dump as Base64 that starts with
    // hex digits (zeros are "AAAA").
    const auto hexStopped = std::find_if(failures.begin(), failures.end(), [](const Trial& t) {
        return t.format->name == "hex" && t.dataLines > 0;
    });
    if (hexStopped != failures.end() && fits.front().format->name == "base64")
        throw DumpError(hexStopped->error->line(),
                        std::string(hexStopped->error->what()) + " (read as " + hexStopped->caption +
                            "; the whole text reads as " + fits.front().caption + ")",
                        DumpRemedy::NameTheFormat, {"hex", std::string(fits.front().format->name)});
    // The last resorts are read only where nothing else fits; of them, a
    // reading of no byte at all (plain hex takes a line with '=', as Base64
    // ends, for a table's declaration) loses to one with bytes.
    if (fits.front().format->lastResort &&
        std::any_of(fits.begin(), fits.end(), [](const Trial& t) { return t.count != 0; }))
        std::erase_if(fits, [](const Trial& t) { return t.count == 0; });
    // Base64 and Base32 only where the text is not hex: our own hex, xxd -p
    // and the like are hex digits alone, which they take as well.
    if (hexDigitsAlone(lines) && !std::all_of(fits.begin(), fits.end(), [](const Trial& t) { return isTextEncoding(*t.format); }))
        std::erase_if(fits, [](const Trial& t) { return isTextEncoding(*t.format); });
    const std::uint64_t most = std::max_element(fits.begin(), fits.end(), [](const Trial& a, const Trial& b) {
                                   return a.dataLines < b.dataLines;
                               })->dataLines;
    std::erase_if(fits, [most](const Trial& t) { return t.dataLines != most; });
    const std::uint64_t fewestWarnings = std::min_element(fits.begin(), fits.end(), [](const Trial& a, const Trial& b) {
                                             return a.warnings < b.warnings;
                                         })->warnings;
    std::erase_if(fits, [fewestWarnings](const Trial& t) { return t.warnings != fewestWarnings; });
    const Trial& best = fits.front();
    const auto differs = std::find_if(fits.begin(), fits.end(), [&best](const Trial& t) {
        return t.count != best.count || t.hash != best.hash;
    });
    if (differs != fits.end()) {
        std::string names;
        std::vector<std::string> formats;
        for (std::size_t i = 0; i < fits.size(); ++i) {
            const Trial& t = fits[i];
            const auto sameBytes = [&t](const Trial& earlier) { return earlier.count == t.count && earlier.hash == t.hash; };
            if (std::any_of(fits.begin(), fits.begin() + static_cast<std::ptrdiff_t>(i), sameBytes))
                continue;
            names += (names.empty() ? "" : " or ") + t.caption;
            formats.emplace_back(t.format->name);
        }
        throw DumpError(firstText->number, "ambiguous dump: it reads as " + names + " with different bytes",
                        DumpRemedy::NameTheFormat, std::move(formats));
    }
    return best.format;
}

} // namespace hexquill::dump
