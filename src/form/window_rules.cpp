#include "form/window_rules.h"

#include <set>

namespace hexquill::form {

namespace {

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes of the UTF-8 sequence that starts at text[at]; a byte that starts no
// well-formed sequence counts alone.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    if (at + length > text.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

// Lowers the character of length bytes at text[at] where it is an upper-case
// letter of ASCII, Latin-1 or basic Cyrillic; the case pairs there keep their
// UTF-8 length.
void lowerInPlace(std::string& text, std::size_t at, std::size_t length)
{
    if (length == 1) {
        text[at] = asciiLower(text[at]);
        return;
    }
    if (length != 2)
        return;
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    const unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
    unsigned lower = code;
    if ((code >= 0xC0 && code <= 0xDE && code != 0xD7) || (code >= 0x410 && code <= 0x42F))
        lower = code + 0x20;
    else if (code >= 0x400 && code <= 0x40F)
        lower = code + 0x50;
    text[at] = static_cast<char>(0xC0 | (lower >> 6));
    text[at + 1] = static_cast<char>(0x80 | (lower & 0x3F));
}

// Only ASCII digits and letters: bytes of other characters never qualify.
bool canBeMnemonic(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string titleFromFileName(std::string_view fileName)
{
    std::string title(fileName.substr(0, fileName.find('.')));
    std::size_t i = utf8SequenceLength(title, 0);
    while (i < title.size()) {
        const std::size_t length = utf8SequenceLength(title, i);
        lowerInPlace(title, i, length);
        i += length;
    }
    return title;
}

std::string withFullStop(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::string_view fileNameOf(std::string_view path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

ErrorBox errorBoxFor(std::string_view message, std::string_view executablePath)
{
    return {titleFromFileName(fileNameOf(executablePath)), withFullStop(message)};
}

char mnemonicOf(std::string_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return asciiUpper(caption[i + 1]);
        ++i; // "&&" is a literal ampersand
    }
    return '\0';
}

std::vector<std::string> withAutomaticMnemonics(const std::vector<std::string>& captions)
{
    std::set<char> taken;
    for (const std::string& caption : captions) {
        if (const char own = mnemonicOf(caption))
            taken.insert(own);
    }

    std::vector<std::string> result;
    result.reserve(captions.size());
    for (const std::string& caption : captions) {
        std::string marked = caption;
        if (!mnemonicOf(caption)) {
            for (std::size_t i = 0; i < caption.size(); ++i) {
                if (caption[i] == '&') {
                    ++i; // skip the second half of "&&"
                    continue;
                }
                const char upper = asciiUpper(caption[i]);
                if (canBeMnemonic(caption[i]) && !taken.contains(upper)) {
                    taken.insert(upper);
                    marked.insert(i, 1, '&');
                    break;
                }
            }
        }
        result.push_back(std::move(marked));
    }
    return result;
}

} // namespace hexquill::form
