/*
 * Writes a file name in shell quoting: printable UTF-8 goes inside '...', control characters and
 * bytes that are not well-formed UTF-8 go inside $'...' as escapes, and each single quote stands
 * outside both as \'. The enter lambda closes the open form before it opens the next.
 */
#include "cli/quote.h"

#include <cstdint>

#include "conversion/utf8_text.h"

namespace hexquill {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t wellFormedLength(std::string_view text)
{
    const std::size_t length = characterLength(text, 0);
    // A lone byte at or above 0x80 is no character by itself, so it counts as malformed and is
    // escaped.
    return length == 1 && static_cast<std::uint8_t>(text[0]) >= 0x80 ? 0 : length;
}

bool isControl(std::string_view character)
{
    const auto lead = static_cast<std::uint8_t>(character[0]);
    if (character.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F, which some terminals take as commands.
    return character.size() == 2 && lead == 0xC2 && static_cast<std::uint8_t>(character[1]) < 0xA0;
}

void appendEscaped(std::string& out, std::uint8_t byte)
{
    static constexpr std::string_view named = "abtnvfr";
    if (byte >= 0x07 && byte <= 0x0D) {
        out += '\\';
        out += named[byte - 0x07];
        return;
    }
    out += '\\';
    // Other bytes become three octal digits, and byte >> 6 is at most 3: 0x1B gives \033 and 0xFF
    // gives \377.
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

} // namespace

std::string quoteName(std::string_view name)
{
    enum class Mode { Outside, Plain, Escaped };
    Mode mode = Mode::Outside;
    std::string out;
    const auto enter = [&](Mode wanted) {
        if (mode == wanted)
            return;
        if (mode != Mode::Outside)
            out += '\'';
        if (wanted == Mode::Plain)
            out += '\'';
        else if (wanted == Mode::Escaped)
            out += "$'";
        mode = wanted;
    };

    while (!name.empty()) {
        const std::size_t length = wellFormedLength(name);
        const std::string_view character = name.substr(0, length == 0 ? 1 : length);
        // For "a'b" this gives 'a', then a closing quote and \', then b in a reopened quote:
        // 'a'\''b'.
        if (character == "'") {
            enter(Mode::Outside);
            out += "\\'";
        } else if (length == 0 || isControl(character)) {
            enter(Mode::Escaped);
            for (const char byte : character)
                appendEscaped(out, static_cast<std::uint8_t>(byte));
        } else {
            enter(Mode::Plain);
            out += character;
        }
        name.remove_prefix(character.size());
    }
    enter(Mode::Outside);
    // An empty name writes nothing, so '' stands for it.
    return out.empty() ? "''" : out;
}

} // namespace hexquill
