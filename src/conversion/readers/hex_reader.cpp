// Plain hex with no addresses: xxd -p streams, "55 8B EC", "558BEC",
// "\x55\x8b", "0x55, 0x8B", C-style lists and the tables Hexquill writes
// ("db 055h,...", "table[1] := $55;", "table(1) = &H55", string literals).
// A line with prefixed values (0x55, \x55, $55, &H55, 055h) takes only those,
// so that array sizes and indexes are not read as bytes; a line of bare hex
// takes all of it; a line of words alone is passed over.
#include <algorithm>

#include "dump_text.h"
#include "format_reader.h"

namespace hexquill::dump {

namespace {

bool isSeparator(char c)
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
    const bool knownSuffix = suffix.empty() || suffix.starts_with(".") || suffix == "u" || suffix == "U" ||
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
        text = trim(text);
        if (text.empty() || isPromptLine(text))
            return;
        bytes_.clear();
        if (text.size() % 2 == 0 && allHex(text)) {
            // The common case: a line of xxd -p.
            for (std::size_t i = 0; i < text.size(); i += 2)
                bytes_.push_back(static_cast<std::uint8_t>(hexValue(text[i]) << 4 | hexValue(text[i + 1])));
            ++dataLines_;
            track_.unaddressed(bytes_);
            return;
        }
        text = withoutComments(text);
        if (text.find('"') != std::string_view::npos)
            stringLiterals(text, number);
        else
            words(text, number);
        if (!bytes_.empty()) {
            ++dataLines_;
            track_.unaddressed(bytes_);
        }
    }

private:
    static std::string_view withoutComments(std::string_view text)
    {
        const std::size_t slashes = text.find("//");
        if (slashes != std::string_view::npos && text.substr(0, slashes).find('"') == std::string_view::npos)
            text = text.substr(0, slashes);
        return text;
    }

    void words(std::string_view text, std::uint64_t number)
    {
        std::vector<std::string_view>& bare = bare_;
        bare.clear();
        bool prefixed = false;
        bool otherWords = false;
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
            if (word.starts_with("\\x")) {
                escapes(word, number);
                prefixed = true;
            } else if (const auto digits = prefixedDigits(word)) {
                const auto value = hexNumber(*digits);
                if (!value || *value > 0xFF)
                    throw DumpError(number, "value " + quoteText(word) + " is wider than a byte");
                bytes_.push_back(static_cast<std::uint8_t>(*value));
                prefixed = true;
            } else if (allHex(word)) {
                bare.push_back(word);
            } else {
                otherWords = true;
            }
        }
        if (prefixed || bare.empty())
            return;
        if (otherWords)
            throw DumpError(number, "not a line of hex: " + quoteText(text));
        for (const std::string_view word : bare) {
            if (word.size() % 2 != 0)
                throw DumpError(number, "odd number of hex digits in " + quoteText(word));
            for (std::size_t i = 0; i < word.size(); i += 2)
                bytes_.push_back(static_cast<std::uint8_t>(hexValue(word[i]) << 4 | hexValue(word[i + 1])));
        }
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

    // The bytes of every "..." literal on the line, with C's escapes.
    void stringLiterals(std::string_view text, std::uint64_t number)
    {
        std::size_t at = 0;
        while ((at = text.find('"', at)) != std::string_view::npos) {
            ++at;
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
        }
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
};

} // namespace

std::unique_ptr<FormatReader> makeHexReader(ByteTrack& track) { return std::make_unique<HexReader>(track); }

} // namespace hexquill::dump
