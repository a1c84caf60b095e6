// Plain hex with no addresses: xxd -p streams, "55 8B EC", "558BEC",
// "\x55\x8b", "0x55, 0x8B", C-style lists and the tables Hexquill writes
// ("db 055h,...", "table[1] := $55;", "table(1) = &H55", string literals).
// A line with prefixed values (0x55, \x55, $55, &H55, 055h) takes only those:
// words before the first value belong to a declaration ("... = {", "db",
// ".byte"); a line without "=" has no other words before its values, and
// after the first value only Java's cast "(byte)" may stand between values.
// A line of bare hex takes all of it; two or more bare hex words after "="
// are an error. A line without values must be a table's declaration, length
// symbol or closing ("... = {", "data:", "data_len equ $ - data",
// "#[allow(...)]", "const", "}"); any other line is an error.
// Hex held in strings (Java's parseHex("558B" + ...), Kotlin's raw """
// blocks) is read as digits; other string literals are C strings.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "dump_text.h"
#include "format_reader.h"
#include "line_checks.h"

namespace hexquill::dump {

namespace {

constexpr bool isSeparator(char c)
{
    return isBlank(c) || c == ',' || c == ';' || c == '{' || c == '}' || c == '[' || c == ']' || c == '(' ||
           c == ')' || c == '=' || c == ':';
}

// The digits of a prefixed hex value in a word, or nothing.
std::optional<std::string_view> prefixedDigits(std::string_view word)
{
    std::string_view digits;
    if (word.starts_with("0x") || word.starts_with("0X"))
        digits = word.substr(2);
    else if (word.starts_with("$"))
        digits = word.substr(1);
    else if (word.starts_with("&H") || word.starts_with("&h"))
        digits = word.substr(2);
    else if ((word.ends_with("h") || word.ends_with("H")) && word.size() >= 2 && word[0] >= '0' && word[0] <= '9' &&
             allHex(word.substr(0, word.size() - 1)))
        return word.substr(0, word.size() - 1);
    else
        return std::nullopt;
    std::size_t end = 0;
    while (end < digits.size() && hexValue(digits[end]) >= 0)
        ++end;
    // Type suffixes and conversions after the digits: 0x55u8, 0x8B.toByte().
    const std::string_view suffix = digits.substr(end);
    const bool knownSuffix = suffix.empty() || suffix == ".toByte" || suffix == "u" || suffix == "U" ||
                             suffix == "u8" || suffix == "i8" || suffix == "L" || suffix == "UL";
    if (end == 0 || !knownSuffix)
        return std::nullopt;
    return digits.substr(0, end);
}

class HexReader : public FormatReader {
public:
    using FormatReader::FormatReader;
    std::string caption() const override { return "hex"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        // The rest of a long line whose start was read, and counted, before.
        const bool begun = std::exchange(lineBegun_, false);
        const std::uint64_t counted = dataLines_;
        readLine(text, number, !begun);
        if (begun && dataLines_ > counted)
            --dataLines_;
    }

    // A long line is read in pieces: a hex stream without line breaks up to
    // its last whole pair, any other up to its last separator, as long as no
    // string literal or comment has begun. Any other is read whole when it
    // ends.
    std::size_t longLineStart(std::string_view start, std::uint64_t number) override
    {
        if (inRawString_ || hexStrings_)
            return 0;
        const bool begun = lineBegun_;
        const std::uint64_t counted = dataLines_;
        bytes_.resize(start.size() / 2);
        std::size_t cut = 2 * bytes_.size();
        if (decodeHexPairs(reinterpret_cast<const unsigned char*>(start.data()), bytes_.size(), bytes_.data())) {
            track_.unaddressed(bytes_);
            bytes_.clear();
            dataLines_ += begun ? 0 : 1;
        } else {
            cut = piecesEnd(start);
            if (cut == 0)
                return 0;
            readLine(start.substr(0, cut), number, !begun);
            if (begun && dataLines_ > counted)
                --dataLines_;
        }
        lineBegun_ = begun || dataLines_ > counted;
        return cut;
    }

    // Lines of nothing but an even count of hex digits.
    LinesRead leadingLines(std::string_view text, std::uint64_t /*number*/) override
    {
        LinesRead read;
        const auto* start = reinterpret_cast<const unsigned char*>(text.data());
        std::size_t at = 0;
        std::span<std::uint8_t> room = track_.room(0);
        std::size_t used = 0;
        while (at < text.size()) {
            const void* end = std::memchr(start + at, '\n', text.size() - at);
            if (end == nullptr)
                break;
            const std::size_t length = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - start) - at;
            const std::size_t count = length / 2;
            if (length == 0 || length % 2 != 0)
                break;
            if (room.size() - used < count) {
                track_.tookUnaddressed(used);
                used = 0;
                room = track_.room(count);
                if (room.size() < count)
                    break;
            }
            if (!decodeHexPairs(start + at, count, room.data() + used))
                break;
            used += count;
            ++read.lines;
            at += length + 1;
        }
        track_.tookUnaddressed(used);
        dataLines_ += read.lines;
        read.characters = at;
        return read;
    }

private:
    // Where the pieces of a long line's start end: after its last separator;
    // 0 where there is none, or a string literal or a comment has begun.
    static std::size_t piecesEnd(std::string_view start)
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
    void readLine(std::string_view text, std::uint64_t number, bool lineStart)
    {
        text = trim(text);
        if (text.empty() || (lineStart && isPromptLine(text)))
            return;
        bytes_.clear();
        if (text.size() % 2 == 0) {
            // The common case: a line of xxd -p, or of a Kotlin raw string.
            bytes_.resize(text.size() / 2);
            if (decodeHexPairs(reinterpret_cast<const unsigned char*>(text.data()), bytes_.size(), bytes_.data())) {
                ++dataLines_;
                track_.unaddressed(bytes_);
                return;
            }
            bytes_.clear();
        }
        if (inRawString_) {
            if (!text.starts_with(kRawQuotes))
                throw DumpError(number, "not a line of hex in a raw string: " + quoteText(text));
            inRawString_ = false;
            text.remove_prefix(kRawQuotes.size());
            if (!declarationRest(text))
                throw DumpError(number, "not a table line: " + quoteText(text));
            ++dataLines_;
            return;
        }
        text = withoutComments(text);
        if (text.starts_with(kRawQuotes) && trim(text.substr(kRawQuotes.size())).empty()) {
            inRawString_ = true;
            ++dataLines_;
            return;
        }
        if (text.find("parseHex(") != std::string_view::npos)
            hexStrings_ = true;
        if (text.find('"') != std::string_view::npos)
            stringLiterals(text, number);
        else
            words(text, number);
        if (hexStrings_ && text.ends_with("));"))
            hexStrings_ = false;
        ++dataLines_;
        if (!bytes_.empty())
            track_.unaddressed(bytes_);
    }

    static constexpr std::string_view kRawQuotes = "\"\"\"";

    static std::string_view withoutComments(std::string_view text)
    {
        const std::size_t slashes = text.find("//");
        if (slashes != std::string_view::npos && text.substr(0, slashes).find('"') == std::string_view::npos)
            text = text.substr(0, slashes);
        return text;
    }

    // What may follow the last value or literal of a table: closers, commas,
    // and Kotlin's decoding of its raw strings.
    static bool declarationRest(std::string_view text)
    {
        text = trim(text);
        if (text.starts_with(").joinToString(\"\")"))
            return true;
        return std::all_of(text.begin(), text.end(), [](char c) { return isSeparator(c) || c == '+'; });
    }

    // A line without values that a table holds: its declaration, a label,
    // its length symbol, an attribute or a lone "const".
    static bool isDeclaration(std::string_view text)
    {
        text = trim(text);
        return text.find('=') != std::string_view::npos || text.find('{') != std::string_view::npos ||
               text.ends_with(":") || text == "const" || text.ends_with(" LABEL BYTE") || text.starts_with("#[") ||
               text.starts_with(".set ") || text.find(" equ $ - ") != std::string_view::npos ||
               text.find(" EQU $ - ") != std::string_view::npos || declarationRest(text);
    }

    static bool isDataKeyword(std::string_view word) { return word == "db" || word == "DB" || word == ".byte"; }

    void words(std::string_view text, std::uint64_t number)
    {
        std::vector<std::string_view>& bare = bare_;
        bare.clear();
        bool prefixed = false;
        bool assigned = false;
        std::string_view stray;
        std::string_view keyword;
        std::size_t bareAfterAssign = 0;
        std::string_view firstBareAfterAssign;
        bool strayAfterAssign = false;
        std::size_t at = 0;
        while (at < text.size()) {
            for (; at < text.size() && isSeparator(text[at]); ++at)
                assigned = assigned || text[at] == '=';
            std::size_t end = at;
            while (end < text.size() && !isSeparator(text[end]))
                ++end;
            if (end == at)
                break;
            const std::string_view word = text.substr(at, end - at);
            at = end;
            if (!prefixed && !assigned && (!stray.empty() || !bare.empty()) &&
                (word.starts_with("\\x") || prefixedDigits(word)))
                throw DumpError(number, "not a table value: " + quoteText(stray.empty() ? bare.front() : stray) +
                                            " in " + quoteText(text));
            if (word.starts_with("\\x")) {
                escapes(word, number);
                prefixed = true;
            } else if (const auto digits = prefixedDigits(word)) {
                const auto value = hexNumber(*digits);
                if (!value || *value > 0xFF)
                    throw DumpError(number, "value " + quoteText(word) + " is wider than a byte");
                bytes_.push_back(static_cast<std::uint8_t>(*value));
                prefixed = true;
            } else if (word == "byte") {
                // Java's cast "(byte) 0x8B"
            } else if (isDataKeyword(word) && keyword.empty() && bare.empty() && stray.empty() && !prefixed && !assigned) {
                // "db" or ".byte" before the values; "DB" is a byte too where
                // no prefixed value follows it
                keyword = word;
            } else if (prefixed) {
                throw DumpError(number, "not a table value: " + quoteText(word) + " in " + quoteText(text));
            } else if (allHex(word)) {
                bare.push_back(word);
                if (assigned && bareAfterAssign++ == 0)
                    firstBareAfterAssign = word;
            } else {
                strayAfterAssign = strayAfterAssign || assigned;
                if (stray.empty())
                    stray = word;
            }
        }
        if (prefixed)
            return;
        if (allHex(keyword))
            bare.insert(bare.begin(), keyword);
        if (!bare.empty() && stray.empty() && !assigned) {
            for (const std::string_view word : bare) {
                if (word.size() % 2 != 0)
                    throw DumpError(number, "odd number of hex digits in " + quoteText(word));
                for (std::size_t i = 0; i < word.size(); i += 2)
                    bytes_.push_back(static_cast<std::uint8_t>(hexValue(word[i]) << 4 | hexValue(word[i + 1])));
            }
            return;
        }
        // "x = 55 8B": no table writes bare hex after "=", and taking the
        // line for a declaration would drop its bytes. One number there is a
        // length ("unsigned int data_len = 2;", as xxd -i writes it).
        if (bareAfterAssign > 1 && !strayAfterAssign)
            throw DumpError(number, "bare hex after '=': " + quoteText(firstBareAfterAssign) + " in " + quoteText(text) +
                                        " (values after '=' are read with 0x, \\x, $, &H or h)");
        if (!isDeclaration(text))
            throw DumpError(number, "not a line of hex: " + quoteText(text));
    }

    // "\x55\x8b" as one word.
    void escapes(std::string_view word, std::uint64_t number)
    {
        while (!word.empty()) {
            if (!word.starts_with("\\x") || word.size() < 4 || hexValue(word[2]) < 0 || hexValue(word[3]) < 0)
                throw DumpError(number, "not a \\x escape: " + quoteText(word));
            bytes_.push_back(static_cast<std::uint8_t>(hexValue(word[2]) << 4 | hexValue(word[3])));
            word.remove_prefix(4);
        }
    }

    // The bytes of every "..." literal on the line: C's escapes, or hex
    // digits inside parseHex( ... ). Before the first literal stands a
    // declaration, between and after them only "+", commas and closers.
    void stringLiterals(std::string_view text, std::uint64_t number)
    {
        if (text.starts_with(").joinToString(\"\")"))
            return;
        std::size_t open = text.find('"');
        const std::string_view head = trim(text.substr(0, open));
        if (!head.empty() && head.find('=') == std::string_view::npos && head != "b" &&
            !std::all_of(head.begin(), head.end(), [](char c) { return isSeparator(c) || c == '+'; }))
            throw DumpError(number, "not a line of hex: " + quoteText(text));
        std::size_t at = open;
        while (open != std::string_view::npos) {
            at = open + 1;
            const std::size_t first = bytes_.size();
            bool closed = false;
            while (at < text.size()) {
                const char c = text[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    bytes_.push_back(static_cast<std::uint8_t>(c));
                    continue;
                }
                if (at >= text.size())
                    break;
                at = escape(text, at, number);
            }
            if (!closed)
                throw DumpError(number, "string literal without its closing quote");
            if (hexStrings_)
                digitsOfString(first, number);
            open = text.find('"', at);
            const std::string_view between = text.substr(at, open == std::string_view::npos ? open : open - at);
            if (!std::all_of(between.begin(), between.end(), [](char c) { return isSeparator(c) || c == '+'; }))
                throw DumpError(number, "not a table value: " + quoteText(trim(between)) + " in " + quoteText(text));
        }
    }

    // Turns the characters read from bytes_[first] on, hex digits, into bytes.
    void digitsOfString(std::size_t first, std::uint64_t number)
    {
        const std::size_t count = bytes_.size() - first;
        if (count % 2 != 0)
            throw DumpError(number, "odd number of hex digits in a hex string");
        for (std::size_t i = 0; i < count; i += 2) {
            const int high = hexValue(static_cast<char>(bytes_[first + i]));
            const int low = hexValue(static_cast<char>(bytes_[first + i + 1]));
            if (high < 0 || low < 0)
                throw DumpError(number, "not a hex digit in a hex string");
            bytes_[first + i / 2] = static_cast<std::uint8_t>(high << 4 | low);
        }
        bytes_.resize(first + count / 2);
    }

    std::size_t escape(std::string_view text, std::size_t at, std::uint64_t number)
    {
        const char c = text[at++];
        switch (c) {
        case 'x': {
            if (at + 1 >= text.size() || hexValue(text[at]) < 0 || hexValue(text[at + 1]) < 0)
                throw DumpError(number, "\\x escape without two hex digits");
            // C would read a third digit into the same escape, Python would not.
            if (at + 2 < text.size() && hexValue(text[at + 2]) >= 0)
                throw DumpError(number, "\\x escape followed by a hex digit: C and Python read " +
                                            quoteText(text.substr(at - 2, 5)) + " differently");
            bytes_.push_back(static_cast<std::uint8_t>(hexValue(text[at]) << 4 | hexValue(text[at + 1])));
            return at + 2;
        }
        case 'n': bytes_.push_back('\n'); return at;
        case 't': bytes_.push_back('\t'); return at;
        case 'r': bytes_.push_back('\r'); return at;
        case 'a': bytes_.push_back('\a'); return at;
        case 'b': bytes_.push_back('\b'); return at;
        case 'f': bytes_.push_back('\f'); return at;
        case 'v': bytes_.push_back('\v'); return at;
        case '\\': case '"': case '\'': case '?':
            bytes_.push_back(static_cast<std::uint8_t>(c));
            return at;
        default:
            break;
        }
        if (c >= '0' && c <= '7') {
            unsigned value = static_cast<unsigned>(c - '0');
            for (int i = 0; i < 2 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++i)
                value = value * 8 + static_cast<unsigned>(text[at++] - '0');
            if (value > 0xFF)
                throw DumpError(number, "octal escape wider than a byte");
            bytes_.push_back(static_cast<std::uint8_t>(value));
            return at;
        }
        throw DumpError(number, std::string("unknown escape \\") + c);
    }

    std::vector<std::uint8_t> bytes_;
    std::vector<std::string_view> bare_;
    bool lineBegun_ = false;   // the start of the line was read by longLineStart
    bool inRawString_ = false; // inside a Kotlin """ block of hex
    bool hexStrings_ = false;  // inside Java's parseHex( ... ): strings of hex digits
};

} // namespace

std::unique_ptr<FormatReader> makeHexReader(ByteTrack& track) { return std::make_unique<HexReader>(track); }

} // namespace hexquill::dump
