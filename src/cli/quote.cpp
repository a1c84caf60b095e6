#include "quote.h"

#include <cstdint>

namespace hexquill {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t utf8Length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        const bool overlong = lead == 0xE0 && byte(1) < 0xA0;
        const bool surrogate = lead == 0xED && byte(1) >= 0xA0;
        return overlong || surrogate ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        const bool overlong = lead == 0xF0 && byte(1) < 0x90;
        const bool beyondUnicode = lead == 0xF4 && byte(1) >= 0x90;
        return overlong || beyondUnicode ? 0 : 4;
    }
    return 0;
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
        const std::size_t length = utf8Length(name);
        const std::string_view character = name.substr(0, length == 0 ? 1 : length);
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
    return out.empty() ? "''" : out;
}

} // namespace hexquill
