// Plain hex with no addresses, and the byte tables of the languages.
// Dump text: xxd -p streams ("558BEC"), bytes apart ("55 8B EC"), "\x55\x8b"
// and "0x55 0x8B"; its bare numbers are hex, two digits each where they
// stand apart (an address or words beside them are another reader's).
// A language's table: a line with brackets, braces, commas or '=', one
// inside brackets left open, or "db" after a table's label. Its values with
// 0x, \x, $, &H or h are hex, its bare numbers decimal ("-4" only where the
// table says its bytes are signed), commas stand between them, and its
// string literals follow their language (C's "...", Python's b'...').
// Each assignment is a table, one of its elements ("table[1] := $55;"), its
// length (checked against the bytes read) or a name made from it; anything
// else after '=' is refused. A second table stops the reading unless
// ReadOptions::joinTables asks for the tables one after the other.
// A line without values must be a table's declaration, length symbol or
// closing ("... = {", "data:", "data_len equ $ - data", "#[allow(...)]",
// "const", "}"); any other line is an error. Hex held in strings (Java's
// parseHex("558B" + ...), Kotlin's raw """ blocks) is read as digits.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"
#include "conversion/readers/line_checks.h"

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
        if (!language_ &&
            decodeHexPairs(reinterpret_cast<const unsigned char*>(start.data()), bytes_.size(), bytes_.data())) {
            tableBytes_ += bytes_.size();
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
    LinesRead leadingLines(std::string_view text, std::uint64_t number) override
    {
        LinesRead read;
        if (!plainLines())
            return read;
        if (tableBytes_ == 0)
            tableLine_ = number;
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
                tableBytes_ += used;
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
        tableBytes_ += used;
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

    static constexpr std::string_view kRawQuotes = "\"\"\"";

    // Whether lines of nothing but hex pairs may be taken at once: not inside
    // or after a table in a language, but for Kotlin's raw strings of hex.
    bool plainLines() const { return !language_ || inRawString_; }

    // Without a "//" comment, or a "# " one (Python's, not "#[" or "#include").
    static std::string_view withoutComments(std::string_view text)
    {
        const std::size_t slashes = text.find("//");
        if (slashes != std::string_view::npos && text.substr(0, slashes).find('"') == std::string_view::npos)
            text = text.substr(0, slashes);
        for (std::size_t hash = text.find('#'); hash != std::string_view::npos; hash = text.find('#', hash + 1)) {
            if ((hash == 0 || isBlank(text[hash - 1])) && (hash + 1 == text.size() || isBlank(text[hash + 1])) &&
                text.substr(0, hash).find_first_of("'\"") == std::string_view::npos)
                return trim(text.substr(0, hash));
        }
        return text;
    }

    static constexpr bool isNameChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }

    // Where the quoted text that starts at text[at] ends (after its closing
    // quote), or npos.
    static std::size_t quotedEnd(std::string_view text, std::size_t at)
    {
        const char quote = text[at];
        for (++at; at < text.size(); ++at) {
            if (text[at] == '\\')
                ++at;
            else if (text[at] == quote)
                return at + 1;
        }
        return std::string_view::npos;
    }

    // Where the first Python bytes literal (b'...' or b"...") from at starts:
    // at its quote; npos where there is none.
    static std::size_t pythonQuote(std::string_view text, std::size_t at)
    {
        for (std::size_t quote = text.find_first_of("'\"", at); quote != std::string_view::npos;
             quote = text.find_first_of("'\"", quote + 1)) {
            if (quote > at && (text[quote - 1] == 'b' || text[quote - 1] == 'B') &&
                (quote - 1 == at || !isNameChar(text[quote - 2])))
                return quote;
            if (text[quote] == '"')
                return std::string_view::npos;
            const std::size_t end = quotedEnd(text, quote);
            if (end == std::string_view::npos)
                return std::string_view::npos;
            quote = end - 1;
        }
        return std::string_view::npos;
    }

    // What a line says about the table it belongs to: the name it declares
    // or assigns to ("data" of "const unsigned char data[] = {", "data:",
    // "data LABEL BYTE", "constexpr std::array<...> data{"), and for an
    // assignment to one element ("table[1] := $55;") its index.
    struct Declaration {
        std::string_view name;
        std::optional<std::uint64_t> index; // NAME[i] or NAME(i) on the left of '='
        std::size_t rest = 0;               // where the text after '=' or the label starts
        bool assigned = false;              // the line has '='
    };

    static Declaration declarationOf(std::string_view text)
    {
        Declaration declaration;
        std::size_t equals = std::string_view::npos;
        for (std::size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"' || c == '\'') {
                at = quotedEnd(text, at);
                if (at == std::string_view::npos)
                    break;
                --at;
            } else if (c == '=' && (at + 1 >= text.size() || text[at + 1] != '=') &&
                       (at == 0 || std::string_view("=!<>").find(text[at - 1]) == std::string_view::npos)) {
                equals = at;
                break;
            }
        }
        if (equals != std::string_view::npos) {
            declaration.assigned = true;
            declaration.rest = equals + 1;
            std::string_view left = text.substr(0, equals);
            if (left.ends_with(":"))
                left.remove_suffix(1);
            if (const std::size_t as = left.find(" As "); as != std::string_view::npos)
                left = left.substr(0, as);
            for (std::size_t at = 0; at < left.size(); ++at) {
                if (left[at] != ':')
                    continue;
                if (at + 1 < left.size() && left[at + 1] == ':') {
                    ++at;
                    continue;
                }
                left = left.substr(0, at);
                break;
            }
            left = trim(left);
            if (left.ends_with("]") || left.ends_with(")")) {
                const std::size_t open = left.find_last_of(left.back() == ']' ? '[' : '(');
                if (open != std::string_view::npos) {
                    const std::string_view inside = trim(left.substr(open + 1, left.size() - open - 2));
                    const std::string_view right = text.substr(equals + 1);
                    if (allDecimal(inside) && right.find_first_of("[{(\"'") == std::string_view::npos)
                        declaration.index = numberInBase(inside, 10);
                    left = trim(left.substr(0, open));
                }
            }
            std::size_t start = left.size();
            while (start > 0 && isNameChar(left[start - 1]))
                --start;
            declaration.name = left.substr(start);
            return declaration;
        }
        std::size_t end = 0;
        while (end < text.size() && isNameChar(text[end]))
            ++end;
        const std::string_view first = text.substr(0, end);
        if (end > 0 && end < text.size() && text[end] == ':' && (end + 1 == text.size() || text[end + 1] != ':') &&
            !allHex(first)) {
            declaration.name = first;
            declaration.rest = end + 1;
        } else if (end > 0 && text.substr(end).starts_with(" LABEL BYTE")) {
            declaration.name = first;
            declaration.rest = text.size();
        } else if (text.ends_with("{") && text.find('"') == std::string_view::npos) {
            std::string_view left = trim(text.substr(0, text.size() - 1));
            std::size_t start = left.size();
            while (start > 0 && isNameChar(left[start - 1]))
                --start;
            if (start < left.size() && !allDecimal(left.substr(start)))
                declaration.name = left.substr(start);
        }
        return declaration;
    }

    // Whether text holds a name as a whole word.
    static bool mentions(std::string_view text, std::string_view name)
    {
        for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            if ((at == 0 || !isNameChar(text[at - 1])) && (end == text.size() || !isNameChar(text[end])))
                return true;
        }
        return false;
    }

    // A line beside the table that holds none of its bytes: its length
    // ("data_len = 8;", checked against the bytes read) or a name made from
    // it ("data_len = sizeof data", "data = std::bit_cast<...>(data_bytes)").
    bool sideLine(std::string_view text, const Declaration& declaration, std::uint64_t number) const
    {
        if (tableName_.empty() || declaration.name == tableName_ || !declaration.assigned)
            return false;
        std::string_view rest = trim(text.substr(declaration.rest));
        if (declaration.name == tableName_ + "_len") {
            if (rest.ends_with(";"))
                rest = trim(rest.substr(0, rest.size() - 1));
            if (allDecimal(rest)) {
                const auto length = numberInBase(rest, 10);
                if (!length || *length != tableBytes_)
                    throw DumpError(number, quoteText(declaration.name) + " says " + std::string(rest) + " bytes, " +
                                                quoteText(tableName_) + " holds " + std::to_string(tableBytes_));
                return true;
            }
        }
        return mentions(rest, tableName_);
    }

    // A line that declares a table or assigns to one of its elements.
    void beginTable(std::string_view text, const Declaration& declaration, std::uint64_t number)
    {
        if (declaration.index && elementTable_ && declaration.name == tableName_) {
            if (*declaration.index != nextIndex_)
                throw DumpError(number, "element " + std::to_string(*declaration.index) + " of " +
                                            quoteText(tableName_) + " where element " + std::to_string(nextIndex_) +
                                            " comes next");
            ++nextIndex_;
            return;
        }
        if (declaration.name == tableName_ && !tableClosed_ && !declaration.assigned)
            return;
        if (!tableName_.empty() || tableBytes_ > 0)
            secondTable(declaration.name, number);
        tableName_ = std::string(declaration.name);
        tableLine_ = number;
        signedBytes_ = signOf(text);
        language_ = true;
        elementTable_ = false;
        if (declaration.index) {
            elementTable_ = true;
            nextIndex_ = *declaration.index + 1;
        }
    }

    // A table after the one read so far: read on where asked, with a new
    // name, or stop.
    void secondTable(std::string_view name, std::uint64_t number)
    {
        if (!track_.options().joinTables) {
            const std::string first = tableName_.empty() ? "the table of line " + std::to_string(tableLine_)
                                                         : "the table " + quoteText(tableName_);
            const std::string second =
                name.empty() ? "values after the end of " : "a second table " + quoteText(name) + " after ";
            throw DumpError(number, second + first, DumpRemedy::JoinTables);
        }
        tableName_ = std::string(name);
        tableBytes_ = 0;
        tableClosed_ = false;
        elementTable_ = false;
        signedBytes_ = Sign::Unsigned;
        tableLine_ = number;
    }

    // Whether the table's declaration makes negative values bytes.
    enum class Sign {
        Unsigned, // no signed bytes: a negative value is an error
        Signed,   // Kotlin's byteArrayOf, sbyte, i8, int8_t, signed char
        Either,   // byte[]: Java's bytes are signed, C#'s are not; the values tell
    };

    static Sign signOf(std::string_view text)
    {
        if (mentions(text, "byteArrayOf") || mentions(text, "sbyte") || mentions(text, "i8") ||
            mentions(text, "int8") || mentions(text, "int8_t") || mentions(text, "Int8Array") ||
            (text.find("signed char") != std::string_view::npos && !mentions(text, "unsigned")))
            return Sign::Signed;
        if (text.find("byte[]") != std::string_view::npos)
            return Sign::Either;
        return Sign::Unsigned;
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

    // Words that make a table of the values after '=' in some language:
    // bytes([...]), new Uint8Array([...]), Buffer.from([...]), byteArrayOf(...), &[...], vec![...],
    // []byte{...}.
    static bool isTableWord(std::string_view word)
    {
        static constexpr std::array<std::string_view, 14> kWords = {
            "bytes",       "bytearray",      "new",  "Uint8Array", "Int8Array",       "Uint8Array.from",
            "Buffer.from", "byteArrayOf", "ubyteArrayOf", "arrayOf", "vec!", "&", "byte", "Int8Array.from"};
        return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
    }

    // Whether a line is in a language, where numbers are decimal unless
    // written otherwise, rather than dump text, where bare numbers are hex.
    bool isLanguageLine(std::string_view text, const Declaration& declaration, std::string_view firstWord) const
    {
        return depth_ > 0 || declaration.assigned || !declaration.name.empty() ||
               text.find_first_of(",[]{}()=") != std::string_view::npos ||
               (isDataKeyword(firstWord) && !tableName_.empty());
    }

    // A decimal byte of a language: "85", "-117" where the table holds
    // signed bytes, "85u8"; nothing where the word is not a decimal number.
    // Binary (0b1010) and Python's octal (0o17) are read in their bases too.
    std::optional<std::uint8_t> decimalByte(std::string_view word, bool cast, std::uint64_t number)
    {
        const bool negative = word.starts_with("-");
        std::string_view digits = word.substr(negative ? 1 : 0);
        unsigned base = 10;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B' || digits[1] == 'o' ||
                                                       digits[1] == 'O')) {
            base = digits[1] == 'b' || digits[1] == 'B' ? 2 : 8;
            digits.remove_prefix(2);
        }
        std::size_t end = 0;
        while (end < digits.size() && digits[end] >= '0' && digits[end] < static_cast<char>('0' + base))
            ++end;
        const std::string_view suffix = digits.substr(end);
        if (end == 0 || !(suffix.empty() || suffix == ".toByte" || suffix == "u" || suffix == "U" || suffix == "u8" ||
                          suffix == "i8"))
            return std::nullopt;
        digits = digits.substr(0, end);
        if (base == 10 && digits.size() > 1 && digits.front() == '0')
            throw DumpError(number, "number with a leading zero: " + quoteText(word) +
                                        " (octal in C, an error in Python; write hex with 0x)");
        const auto value = numberInBase(digits, base);
        if (!value || *value > (negative ? 128u : 255u))
            throw DumpError(number, "value " + quoteText(word) + " is wider than a byte");
        if (negative && *value != 0) {
            if (!cast && signedBytes_ != Sign::Signed && signedBytes_ != Sign::Either)
                throw DumpError(number, "negative value " + quoteText(word) +
                                            " in a table that does not say its bytes are signed "
                                            "(Java's byte[], Kotlin's byteArrayOf, int8_t, (byte) casts do)");
            if (!cast && signedBytes_ == Sign::Either)
                signedBytes_ = Sign::Signed;
            return static_cast<std::uint8_t>(256 - *value);
        }
        if (*value > 127 && !cast) {
            if (signedBytes_ == Sign::Either)
                signedBytes_ = Sign::Unsigned;
            else if (signedBytes_ == Sign::Signed)
                throw DumpError(number,
                                "value " + quoteText(word) + " beyond a signed byte in a table of signed bytes");
        }
        return static_cast<std::uint8_t>(*value);
    }

    void words(std::string_view text, std::uint64_t number, const Declaration& declaration)
    {
        std::size_t at = 0;
        while (at < text.size() && isSeparator(text[at]))
            ++at;
        std::size_t firstEnd = at;
        while (firstEnd < text.size() && !isSeparator(text[firstEnd]))
            ++firstEnd;
        if (isLanguageLine(text, declaration, text.substr(at, firstEnd - at)))
            languageWords(text, number, declaration);
        else
            dumpWords(text, number);
    }

    // A line of a table in a language: values with 0x, \x, $, &H or h are
    // hex, bare numbers decimal, and commas stand between values.
    void languageWords(std::string_view text, std::uint64_t number, const Declaration& declaration)
    {
        language_ = true;
        std::size_t at = declaration.rest;
        bool values = false;
        bool bareBefore = false; // the value before was a bare number
        bool comma = true;       // a comma since the value before
        bool cast = false;       // Java's "(byte)" stands before this value
        bool first = true;
        std::string_view stray;
        std::string_view previous; // the value before, for messages
        while (at < text.size()) {
            for (; at < text.size() && isSeparator(text[at]); ++at)
                comma = comma || text[at] == ',';
            std::size_t end = at;
            while (end < text.size() && !isSeparator(text[end]))
                ++end;
            if (end == at)
                break;
            const std::string_view word = text.substr(at, end - at);
            const bool inParentheses = at > 0 && text[at - 1] == '(' && end < text.size() && text[end] == ')';
            at = end;
            const bool wasFirst = std::exchange(first, false);
            std::optional<std::uint8_t> bare;
            if (!word.starts_with("\\x") && !prefixedDigits(word))
                bare = decimalByte(word, cast, number);
            const bool value = bare || word.starts_with("\\x") || prefixedDigits(word);
            if ((value || allHex(word)) && values && !comma && (bareBefore || !value || bare))
                throw DumpError(number, std::string(declaration.assigned ? "bare hex after '='" : "values without commas") +
                                            ": " + quoteText(previous) + " and " + quoteText(word) + " in " +
                                            quoteText(text) +
                                            " (decimal in a table or hex in a dump? write hex with 0x)");
            if (value) {
                previous = word;
                values = true;
                comma = false;
                bareBefore = bare.has_value();
                cast = false;
            }
            if (!stray.empty() && value)
                throw DumpError(number, "not a table value: " + quoteText(stray) + " in " + quoteText(text));
            if (bare) {
                bytes_.push_back(*bare);
            } else if (word.starts_with("\\x")) {
                escapes(word, number);
            } else if (const auto digits = prefixedDigits(word)) {
                const auto hex = hexNumber(*digits);
                if (!hex || *hex > 0xFF)
                    throw DumpError(number, "value " + quoteText(word) + " is wider than a byte");
                bytes_.push_back(static_cast<std::uint8_t>(*hex));
            } else if (word == "byte" && inParentheses) {
                cast = true;
            } else if (word == "byte" && !values) {
                // Go's []byte{...}
            } else if (wasFirst && isDataKeyword(word)) {
                // "db" or ".byte" before the values
            } else if (!values && stray.empty() && isTableWord(word)) {
                // bytes([...]), new Uint8Array([...])
            } else if (values) {
                throw DumpError(number, "not a table value: " + quoteText(word) + " in " + quoteText(text));
            } else if (stray.empty()) {
                stray = word;
            }
        }
        if (values) {
            if (declaration.assigned && !declaration.index &&
                text.substr(declaration.rest).find_first_of("[{(") == std::string_view::npos && depth_ == 0)
                throw DumpError(number, "a number, not a table: " + quoteText(text));
            return;
        }
        if (!stray.empty() && (declaration.assigned || !isDeclaration(text)))
            throw DumpError(number, (declaration.assigned ? "not data after '=': " : "not a line of hex: ") +
                                        quoteText(declaration.assigned ? stray : text) + " in " + quoteText(text));
    }

    // A line of dump text: "55 8B EC", "\x55\x8b", "0x55 0x8B", one stream
    // of hex pairs, or words that hold no values at all.
    void dumpWords(std::string_view text, std::uint64_t number)
    {
        std::vector<std::string_view>& bare = bare_;
        bare.clear();
        bool prefixed = false;
        std::string_view stray;
        std::string_view keyword;
        std::size_t at = 0;
        while (at < text.size()) {
            while (at < text.size() && isSeparator(text[at]))
                ++at;
            std::size_t end = at;
            while (end < text.size() && !isSeparator(text[end]))
                ++end;
            if (end == at)
                break;
            const std::string_view word = text.substr(at, end - at);
            at = end;
            if (!prefixed && (!stray.empty() || !bare.empty()) && (word.starts_with("\\x") || prefixedDigits(word)))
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
            } else if (isDataKeyword(word) && keyword.empty() && bare.empty() && stray.empty() && !prefixed) {
                // "db" or ".byte" before the values; "DB" is a byte too where
                // no prefixed value follows it
                keyword = word;
            } else if (prefixed) {
                throw DumpError(number, "not a table value: " + quoteText(word) + " in " + quoteText(text));
            } else if (allHex(word)) {
                bare.push_back(word);
            } else if (stray.empty()) {
                stray = word;
            }
        }
        if (prefixed)
            return;
        if (allHex(keyword))
            bare.insert(bare.begin(), keyword);
        if (!bare.empty() && stray.empty()) {
            if (bare.size() > 1) {
                // Bytes stand apart: an address or words beside them belong to
                // another reader.
                for (const std::string_view word : bare)
                    if (word.size() != 2)
                        throw DumpError(number, "not a line of hex bytes: " + quoteText(word) + " in " +
                                                    quoteText(text) + " (words of " +
                                                    std::to_string(word.size()) + " digits)");
            }
            const std::string_view word = bare.front();
            if (word.size() % 2 != 0)
                throw DumpError(number, "odd number of hex digits in " + quoteText(word));
            for (const std::string_view pairs : bare)
                for (std::size_t i = 0; i < pairs.size(); i += 2)
                    bytes_.push_back(static_cast<std::uint8_t>(hexValue(pairs[i]) << 4 | hexValue(pairs[i + 1])));
            return;
        }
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

    // The words between string literals: before the first, a declaration and
    // what makes a table of the literals (bytearray(, parseHex(...)); between
    // and after them only "+", commas and closers.
    void betweenLiterals(std::string_view between, std::string_view text, bool head, const Declaration& declaration,
                         std::uint64_t number) const
    {
        std::size_t at = 0;
        while (at < between.size()) {
            while (at < between.size() && (isSeparator(between[at]) || between[at] == '+'))
                ++at;
            std::size_t end = at;
            while (end < between.size() && !isSeparator(between[end]) && between[end] != '+')
                ++end;
            if (end == at)
                break;
            const std::string_view word = between.substr(at, end - at);
            at = end;
            if (head && (hexStrings_ || isTableWord(word)))
                continue;
            if (head && !declaration.assigned)
                throw DumpError(number, "not a line of hex: " + quoteText(text));
            throw DumpError(number, "not a table value: " + quoteText(trim(between)) + " in " + quoteText(text));
        }
    }

    // The bytes of every string literal on the line: C's "..." with C's
    // escapes, Python's b'...' and b"..." with Python's, or hex digits inside
    // parseHex( ... ).
    void stringLiterals(std::string_view text, std::uint64_t number, const Declaration& declaration)
    {
        language_ = true;
        if (text.starts_with(").joinToString(\"\")"))
            return;
        std::size_t at = declaration.rest;
        bool head = true;
        for (;;) {
            std::size_t open = text.find('"', at);
            const std::size_t python = pythonQuote(text, at);
            const bool bytesLiteral = python != std::string_view::npos && python <= open;
            if (bytesLiteral)
                open = python;
            std::string_view between = text.substr(at, open == std::string_view::npos ? open : open - at);
            if (bytesLiteral)
                between.remove_suffix(1);
            betweenLiterals(between, text, head, declaration, number);
            if (open == std::string_view::npos)
                return;
            head = false;
            const char quote = text[open];
            at = open + 1;
            const std::size_t first = bytes_.size();
            bool closed = false;
            while (at < text.size()) {
                const char c = text[at++];
                if (c == quote) {
                    closed = true;
                    break;
                }
                if (bytesLiteral && static_cast<unsigned char>(c) >= 0x80)
                    throw DumpError(number, "a character that is not ASCII in a bytes literal");
                if (c != '\\') {
                    bytes_.push_back(static_cast<std::uint8_t>(c));
                    continue;
                }
                if (at >= text.size())
                    break;
                at = escape(text, at, bytesLiteral, number);
            }
            if (!closed)
                throw DumpError(number, "string literal without its closing quote");
            if (hexStrings_)
                digitsOfString(first, number);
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

    // One escape after its backslash: C's, or Python's in a bytes literal.
    std::size_t escape(std::string_view text, std::size_t at, bool python, std::uint64_t number)
    {
        const char c = text[at++];
        switch (c) {
        case 'x': {
            if (at + 1 >= text.size() || hexValue(text[at]) < 0 || hexValue(text[at + 1]) < 0)
                throw DumpError(number, "\\x escape without two hex digits");
            // C would read a third digit into the same escape, Python would not.
            if (!python && at + 2 < text.size() && hexValue(text[at + 2]) >= 0)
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
        case '\\': case '"': case '\'':
            bytes_.push_back(static_cast<std::uint8_t>(c));
            return at;
        case '?':
            if (python)
                break;
            bytes_.push_back('?');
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

    // Follows the brackets outside string literals: a table whose brackets
    // close has ended, and values after it are a second table.
    void balance(std::string_view text, std::size_t from)
    {
        bool opened = depth_ > 0;
        for (std::size_t at = from; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"' || (c == '\'' && pythonQuote(text, at > 0 ? at - 1 : at) == at)) {
                const std::size_t end = quotedEnd(text, at);
                if (end == std::string_view::npos)
                    break;
                at = end - 1;
            } else if (c == '[' || c == '{' || c == '(') {
                ++depth_;
                opened = true;
            } else if ((c == ']' || c == '}' || c == ')') && depth_ > 0) {
                --depth_;
            }
        }
        if (depth_ > 0)
            language_ = true;
        if (opened && depth_ == 0 && !elementTable_ && (!tableName_.empty() || tableBytes_ > 0))
            tableClosed_ = true;
    }

    std::vector<std::uint8_t> bytes_;
    std::vector<std::string_view> bare_;
    std::string tableName_;          // the table being read, where it has a name
    std::uint64_t tableBytes_ = 0;   // the bytes it holds so far
    std::uint64_t tableLine_ = 0;    // where it starts
    bool tableClosed_ = false;       // its brackets closed: values after it are another table
    bool elementTable_ = false;      // written one element at a time: "table[1] := $55;"
    std::uint64_t nextIndex_ = 0;    // the element that comes next there
    Sign signedBytes_ = Sign::Unsigned;
    std::int64_t depth_ = 0;         // brackets open outside string literals
    bool language_ = false;          // a table in a language was seen: bare numbers are no longer hex pairs
    bool lineBegun_ = false;   // the start of the line was read by longLineStart
    bool inRawString_ = false; // inside a Kotlin """ block of hex
    bool hexStrings_ = false;  // inside Java's parseHex( ... ): strings of hex digits
};

} // namespace

std::unique_ptr<FormatReader> makeHexReader(ByteTrack& track) { return std::make_unique<HexReader>(track); }

} // namespace hexquill::dump
