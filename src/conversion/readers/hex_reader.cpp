/*
 * Reads plain hex and language byte tables into the byte track. `line()` and `longLineStart()`
 * both hand text to `readLine()`. `lineBegun_` carries over between the two, so a line read in
 * pieces counts once in `dataLines_`. `leadingLines()` decodes a run of bare hex-pair lines
 * straight into the track's room, but only while `plainLines()` holds. `readLine()` tries whole
 * hex pairs first, then raw strings, comments, declarations, side lines, string literals or loose
 * words. It then balances brackets to tell when a table has closed.
 */
#include "conversion/readers/hex_reader.h"

#include <array>
#include <cstring>
#include <utility>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/line_checks.h"
#include "conversion/readers/table_words.h"

namespace hexquill::dump {

namespace {

// What opens and closes a Kotlin raw string.
constexpr std::string_view kRawQuotes = "\"\"\"";

} // namespace

void HexReader::line(std::string_view text, std::uint64_t number)
{
    // The rest of a long line whose start was read, and counted, before.
    const bool begun = std::exchange(lineBegun_, false);
    // Taken before `readLine()` so that a count it adds for a line already counted by
    // `longLineStart()` can be taken back.
    const std::uint64_t counted = dataLines_;
    readLine(text, number, !begun);
    if (begun && dataLines_ > counted)
        --dataLines_;
}

std::size_t HexReader::longLineStart(std::string_view start, std::uint64_t number)
{
    // Inside a raw string or `parseHex(` a cut could split a string's digits, so such lines are
    // read whole.
    if (inRawString_ || hexStrings_)
        return 0;
    const bool begun = lineBegun_;
    const std::uint64_t counted = dataLines_;
    bytes_.resize(start.size() / 2);
    // The cut falls after the last whole pair: a start of 7 digits gives 3 bytes and a cut at 6,
    // and the odd digit waits for the rest.
    std::size_t cut = 2 * bytes_.size();
    if (!language_ &&
        decodeHexPairs(reinterpret_cast<const unsigned char*>(start.data()), bytes_.size(), bytes_.data())) {
        tableBytes_ += bytes_.size();
        track_.unaddressed(bytes_);
        bytes_.clear();
        // Only the first piece of a line counts it.
        dataLines_ += begun ? 0 : 1;
    } else {
        cut = piecesEnd(start);
        if (cut == 0)
            return 0;
        readLine(start.substr(0, cut), number, !begun);
        if (begun && dataLines_ > counted)
            --dataLines_;
    }
    // Once any piece has counted the line, later pieces and the line's end must not count it
    // again.
    lineBegun_ = begun || dataLines_ > counted;
    return cut;
}

FormatReader::LinesRead HexReader::leadingLines(std::string_view text, std::uint64_t number)
{
    LinesRead read;
    if (!plainLines())
        return read;
    if (tableBytes_ == 0)
        tableLine_ = number;
    const auto* start = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t at = 0;
    // `room(0)` takes whatever space the track has now; when a line's pairs no longer fit, what
    // was filled is handed over and room for at least that line is asked.
    std::span<std::uint8_t> room = track_.room(0);
    std::size_t used = 0;
    while (at < text.size()) {
        const void* end = std::memchr(start + at, '\n', text.size() - at);
        if (end == nullptr)
            break;
        const std::size_t length = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - start) - at;
        const std::size_t count = length / 2;
        // Stops at the first empty or odd-length line; `read.characters` tells how far the block
        // was taken.
        if (length == 0 || length % 2 != 0)
            break;
        if (room.size() - used < count) {
            track_.tookUnaddressed(used);
            tableBytes_ += used;
            used = 0;
            room = track_.room(count);
            // Where the track cannot give room for the whole line, none of it is taken.
            if (room.size() < count)
                break;
        }
        // A failed decode may have written into room past `used`, but those bytes are never handed
        // over.
        if (!decodeHexPairs(start + at, count, room.data() + used))
            break;
        used += count;
        ++read.lines;
        // The 1 skips the '\n', so a last line without one is left for other reading.
        at += length + 1;
    }
    track_.tookUnaddressed(used);
    tableBytes_ += used;
    dataLines_ += read.lines;
    read.characters = at;
    return read;
}

// Where the pieces of a long line's start end: after its last separator;
// 0 where there is none, or a string literal or a comment has begun.
std::size_t HexReader::piecesEnd(std::string_view start)
{
    static constexpr auto kKinds = [] {
        std::array<char, 256> kinds{};
        for (int c = 0; c < 256; ++c)
            kinds[static_cast<std::size_t>(c)] =
                isSeparator(static_cast<char>(c)) ? 'S' : c == '"' || c == '/' ? 'Q' : '\0';
        return kinds;
    }();
    std::size_t end = 0;
    for (std::size_t at = 0; at < start.size(); ++at) {
        const char kind = kKinds[static_cast<unsigned char>(start[at])];
        if (kind == 'Q')
            return 0;
        if (kind == 'S')
            end = at + 1;
    }
    return end;
}

// lineStart: text is where a line starts, where a prompt may stand.
void HexReader::readLine(std::string_view text, std::uint64_t number, bool lineStart)
{
    text = trim(text);
    // A prompt is looked for only at a true line start, since the rest of a long line could look
    // like one.
    if (text.empty() || (lineStart && isPromptLine(text)))
        return;
    bytes_.clear();
    if (text.size() % 2 == 0 && plainLines()) {
        // The common case: a line of xxd -p, or of a Kotlin raw string.
        bytes_.resize(text.size() / 2);
        if (decodeHexPairs(reinterpret_cast<const unsigned char*>(text.data()), bytes_.size(), bytes_.data())) {
            ++dataLines_;
            if (tableBytes_ == 0)
                tableLine_ = number;
            tableBytes_ += bytes_.size();
            track_.unaddressed(bytes_);
            return;
        }
        bytes_.clear();
    }
    // Here a line that is not all pairs must open with the closing quotes and end the declaration.
    if (inRawString_) {
        if (!text.starts_with(kRawQuotes))
            throw DumpError(number, "not a line of hex in a raw string: " + quoteText(text));
        inRawString_ = false;
        text.remove_prefix(kRawQuotes.size());
        if (!declarationRest(text))
            throw DumpError(number, "not a table line: " + quoteText(text));
        balance(text, 0);
        ++dataLines_;
        return;
    }
    text = withoutComments(text);
    if (text.empty())
        return;
    if (text.starts_with(kRawQuotes) && trim(text.substr(kRawQuotes.size())).empty()) {
        inRawString_ = true;
        ++dataLines_;
        return;
    }
    if (text.find("parseHex(") != std::string_view::npos)
        hexStrings_ = true;
    const Declaration declaration = declarationOf(text);
    // A length or alias line holds no bytes but still counts as a data line.
    if (!declaration.name.empty() && sideLine(text, declaration, number)) {
        balance(text, declaration.rest);
        ++dataLines_;
        return;
    }
    if (!declaration.name.empty())
        beginTable(text, declaration, number);
    if (text.find('"') != std::string_view::npos || pythonQuote(text, 0) != std::string_view::npos)
        stringLiterals(text, number, declaration);
    else
        words(text, number, declaration);
    if (hexStrings_ && text.ends_with("));"))
        hexStrings_ = false;
    ++dataLines_;
    if (!bytes_.empty()) {
        // Bytes after a closed table start a second one, which `secondTable()` refuses unless
        // tables are joined.
        if (tableClosed_)
            secondTable({}, number);
        if (tableBytes_ == 0 && tableName_.empty())
            tableLine_ = number;
        tableBytes_ += bytes_.size();
        track_.unaddressed(bytes_);
    }
    balance(text, declaration.rest);
    // A statement that ends outside brackets ends its table: "...;", or
    // an assignment of values that does not go on ("a = b'AB'").
    const bool goesOn = std::string_view("=,+\\(").find(text.back()) != std::string_view::npos;
    if (depth_ == 0 && !elementTable_ && (!tableName_.empty() || tableBytes_ > 0) &&
        (text.ends_with(";") || (declaration.assigned && !bytes_.empty() && !goesOn)))
        tableClosed_ = true;
}

std::unique_ptr<FormatReader> makeHexReader(ByteTrack& track) { return std::make_unique<HexReader>(track); }

} // namespace hexquill::dump
