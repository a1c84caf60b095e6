// %u escapes as heap-spray JavaScript writes shellcode: unescape("%u4883%ue4fc")
// over "+" joined strings, or the escapes alone. Each %uXXXX is a UTF-16 code
// unit and %XX one below 0x100; the text does not say in which byte order
// its units are meant (browsers keep them little-endian), so --endian says.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/literal_lines.h"

namespace hexquill::dump {

namespace {

std::optional<LiteralKind> opens(std::string_view text, std::size_t at)
{
    if (text[at] == '"' || text[at] == '\'')
        return LiteralKind{.opener = 1, .quote = text[at]};
    if (text.substr(at).starts_with("%u") && skipBlanks(text, 0) == at)
        return LiteralKind{.opener = 0, .quote = '\0'};
    return {};
}

BodyEnd body(std::string_view text, std::size_t at, const LiteralKind& kind, std::vector<std::uint8_t>& bytes,
             const ReadOptions& options, std::uint64_t number)
{
    std::size_t end = text.size();
    if (kind.quote == '\0')
        while (end > at && isBlank(text[end - 1]))
            --end;
    while (at < end && text[at] != kind.quote) {
        const bool wide = text.substr(at, 2) == "%u";
        const DigitRun run = digitRun(text, at + (wide ? 2 : 1), 16, wide ? 4 : 2);
        if (text[at] != '%' || run.count != (wide ? 4u : 2u))
            throw DumpError(number, "not a %uXXXX or %XX escape: " + quoteText(text.substr(at, 6)));
        if (options.endian == Endian::Auto)
            throw DumpError(number, "%u escapes: the text does not say their byte order (browsers keep them "
                                    "little-endian)",
                            DumpRemedy::ChooseByteOrder);
        const auto low = static_cast<std::uint8_t>(run.value);
        const auto high = static_cast<std::uint8_t>(run.value >> 8);
        bytes.push_back(options.endian == Endian::Little ? low : high);
        bytes.push_back(options.endian == Endian::Little ? high : low);
        at += run.count + (wide ? 2 : 1);
    }
    return {kind.quote == '\0' ? text.size() : at};
}

// "var sc =", "let sc =", "const sc =", "sc =", "sc +=".
std::optional<LiteralHead> head(std::string_view text, std::uint64_t)
{
    std::size_t at = 0;
    for (const std::string_view word : {"var", "let", "const"})
        if (identifierAt(text, 0) == word)
            at = skipBlanks(text, word.size());
    const std::string_view name = identifierAt(text, at);
    if (name.empty())
        return std::nullopt;
    at = skipBlanks(text, at + name.size());
    HeadOperator op = HeadOperator::Assign;
    if (text.substr(at).starts_with("+=")) {
        op = HeadOperator::Append;
        ++at;
    } else if (!text.substr(at).starts_with("=") || text.substr(at).starts_with("==")) {
        return std::nullopt;
    }
    return LiteralHead{.name = std::string(name), .end = at + 1, .op = op};
}

constexpr LiteralSyntax kPercentU = {
    .caption = "%u escapes",
    .opens = opens,
    .body = body,
    .head = head,
    .joiner = "+",
    .comment = "//",
    .wrappers = "unescape",
};

} // namespace

std::unique_ptr<FormatReader> makePercentUReader(ByteTrack& track)
{
    return std::make_unique<LiteralReader>(track, kPercentU);
}

} // namespace hexquill::dump
