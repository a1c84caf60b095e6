// hexyl: rows of an address of eight or more hex digits, sixteen bytes in
// two halves of eight and their characters in two halves of eight, framed by
// Unicode lines (the default: │ and ┊ between the columns, ┌ ┬ ┐ and └ ┴ ┘
// for the box), ASCII ones (--border ascii: | and +---+) or blanks (--border
// none); '*' rows for rows that repeat the one before and, after one, the
// address alone where the bytes end. A byte's character shows its kind: '0'
// for NUL, ' ' for the blank, '_' for other ASCII white space, '•' for other
// ASCII control bytes, '×' for bytes above 7F, and the character itself.
// Colours (--color always) are taken out.
#include <array>

#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kOuterUnicode = "\xE2\x94\x82", kInnerUnicode = "\xE2\x94\x8A"; // │ ┊
constexpr std::size_t kHalf = 8;
constexpr std::size_t kHexHalf = 3 * kHalf + 1; // " xx" a byte and a blank

std::string_view shownAs(std::uint8_t byte)
{
    static constexpr std::string_view kDot = "\xE2\x80\xA2", kTimes = "\xC3\x97"; // • ×
    static constexpr std::array<char, 128> kAscii = [] {
        std::array<char, 128> table{};
        for (int c = 0; c < 128; ++c)
            table[c] = static_cast<char>(c);
        return table;
    }();
    if (byte == 0)
        return "0";
    if (byte >= 0x80)
        return kTimes;
    if (byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r')
        return "_";
    if (byte < 0x20 || byte == 0x7F)
        return kDot;
    return std::string_view(&kAscii[byte], 1);
}

enum class Border { Unknown, Unicode, Ascii, None };

// Whether a line is one of the box's borders: ┌──┬──┐, └──┴──┘ or +--+--+.
bool isBorderLine(std::string_view text)
{
    if (text.starts_with("+"))
        return text.find_first_not_of("+-") == std::string_view::npos && text.ends_with("+");
    // Rows start with │ (E2 94 82), which is none of the parts.
    if (text.size() < 3 || text[2] == '\x82')
        return false;
    static constexpr std::string_view kParts[] = {"\xE2\x94\x80", "\xE2\x94\x8C", "\xE2\x94\xAC", "\xE2\x94\x90",
                                                  "\xE2\x94\x94", "\xE2\x94\xB4", "\xE2\x94\x98"}; // ─┌┬┐└┴┘
    if (text.empty())
        return false;
    while (!text.empty()) {
        bool known = false;
        for (const std::string_view part : kParts) {
            if (text.starts_with(part)) {
                text.remove_prefix(part.size());
                known = true;
                break;
            }
        }
        if (!known)
            return false;
    }
    return true;
}

class HexylReader : public FormatReader {
public:
    using FormatReader::FormatReader;
    std::string caption() const override { return "hexyl"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        if (text.find('\x1B') != std::string_view::npos)
            text = withoutColours(text, number);
        text = trim(text);
        if (text.empty())
            return;
        if (isBorderLine(text)) {
            track_.passOver(number, "hexyl borders");
            boxLine_ = boxLine_ == 0 ? number : 0;
            return;
        }
        if (isPromptLine(text)) {
            track_.passOver(number, promptKind(text));
            return;
        }
        row(text, number);
    }

    void finish(std::uint64_t lastLine) override
    {
        if (boxLine_ != 0 && dataLines_ != 0)
            throw DumpError(lastRow_, "the box that opens on line " + std::to_string(boxLine_) +
                                          " is not closed: the dump looks cut short; copy it again up to its end");
        FormatReader::finish(lastLine);
    }

private:
    // The text with its colours (ESC [ ... m) taken out.
    std::string_view withoutColours(std::string_view text, std::uint64_t number)
    {
        plain_.clear();
        for (std::size_t at = 0; at < text.size();) {
            if (text[at] != '\x1B') {
                plain_ += text[at++];
                continue;
            }
            std::size_t end = at + 1;
            if (end < text.size() && text[end] == '[') {
                ++end;
                while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';'))
                    ++end;
            }
            if (end >= text.size() || text[end] != 'm' || text[at + 1] != '[')
                throw DumpError(number, "a terminal escape that is no colour at character " + std::to_string(at + 1));
            at = end + 1;
        }
        return plain_;
    }

    // Cuts the fields of a row in turn; past the line's end (trailing blanks
    // taken away), fields are blank.
    struct Cursor {
        std::string_view text;
        std::size_t at = 0;
        bool ended() const { return at >= text.size(); }
        bool take(std::string_view mark)
        {
            if (ended())
                return true;
            if (!text.substr(at).starts_with(mark))
                return false;
            at += mark.size();
            return true;
        }
        // The next n bytes, fewer where the line ends.
        std::string_view bytes(std::size_t n)
        {
            const std::string_view field = text.substr(std::min(at, text.size()), n);
            at += n;
            return field;
        }
        // The next character (as UTF-8); empty past the line's end.
        std::string_view character()
        {
            if (ended())
                return {};
            const std::size_t length = std::min(utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
            at += length;
            return text.substr(at - length, length);
        }
    };

    void row(std::string_view text, std::uint64_t number)
    {
        Border border = Border::None;
        if (text.starts_with(kOuterUnicode))
            border = Border::Unicode;
        else if (text.starts_with('|'))
            border = Border::Ascii;
        const std::string_view outer = border == Border::Unicode ? kOuterUnicode : border == Border::Ascii ? "|" : " ";
        const std::string_view inner = border == Border::Unicode ? kInnerUnicode : outer;
        Cursor cursor{text, border == Border::None ? 0 : outer.size()};
        // The address, or '*'.
        std::size_t end = cursor.at;
        while (end < text.size() && hexValue(text[end]) >= 0)
            ++end;
        const std::string_view digits = text.substr(cursor.at, end - cursor.at);
        const bool star = digits.empty() && text.substr(cursor.at).starts_with('*');
        if (!star && (digits.size() < 8 || digits.size() > 16))
            notHexyl(number, text);
        cursor.at = star ? cursor.at + 8 : end;
        if (star && text.substr(cursor.at - 7, 7).find_first_not_of(' ') != std::string_view::npos)
            notHexyl(number, text);
        // Each half of the bytes, then each half of the characters.
        bytes_.clear();
        bool blank = false;
        for (std::size_t half = 0; half < 2; ++half) {
            if (!cursor.take(half == 0 ? outer : inner))
                notHexyl(number, text);
            // " xx" a byte, blanks after the last, and a blank.
            const std::string_view field = cursor.bytes(kHexHalf);
            const auto at = [field](std::size_t i) { return i < field.size() ? field[i] : ' '; };
            for (std::size_t i = 0; i < kHalf; ++i) {
                const int high = hexValue(at(3 * i + 1)), low = hexValue(at(3 * i + 2));
                if (at(3 * i) != ' ')
                    notHexyl(number, text);
                if (high >= 0 && low >= 0 && !blank)
                    bytes_.push_back(static_cast<std::uint8_t>(high << 4 | low));
                else if (at(3 * i + 1) == ' ' && at(3 * i + 2) == ' ')
                    blank = true;
                else
                    notHexyl(number, text);
            }
            if (at(kHexHalf - 1) != ' ')
                notHexyl(number, text);
        }
        for (std::size_t half = 0; half < 2; ++half) {
            if (!cursor.take(half == 0 ? outer : inner))
                notHexyl(number, text);
            for (std::size_t i = 0; i < kHalf; ++i)
                checkCharacter(number, half * kHalf + i, cursor.character());
        }
        if (border != Border::None) {
            if (cursor.ended())
                throw DumpError(number, "the row looks cut short: it ends before its border; copy the dump again");
            cursor.take(outer);
        }
        if (!cursor.ended())
            notHexyl(number, text);
        if (star) {
            if (!bytes_.empty())
                notHexyl(number, text);
            track_.repeatMarker(number);
            return;
        }
        ++dataLines_;
        lastRow_ = number;
        if (bytes_.empty())
            track_.endAddress(number, {digits, Hex});
        else
            track_.addressed(number, {digits, Hex}, bytes_);
    }

    // The character shown at index of the row against its byte.
    void checkCharacter(std::uint64_t number, std::size_t index, std::string_view shown)
    {
        if (index >= bytes_.size()) {
            if (!shown.empty() && shown != " ")
                throw DumpError(number, "a character in hexyl's column past the row's bytes: '" + shownText(shown) + "'");
            return;
        }
        const std::uint8_t byte = bytes_[index];
        if (shown.size() == 1 && static_cast<std::uint8_t>(shown[0]) == byte && byte > 0x20 && byte < 0x7F)
            return;
        // Trailing blanks taken away take a blank byte's character with them.
        if (shown.empty() && byte != ' ')
            throw DumpError(number, "the row looks cut short: it ends before the character of byte " + byteHex(byte) +
                                        "; copy the dump again");
        if (!shown.empty() && shown != shownAs(byte))
            track_.warn(number, "hexyl's column shows '" + shownText(shown) + "' for byte " + byteHex(byte) + " (byte " +
                                    std::to_string(index + 1) + " of the row)" +
                                    (track_.strict() ? "" : "; the byte columns are taken"));
    }

    [[noreturn]] void notHexyl(std::uint64_t number, std::string_view text) const
    {
        throw DumpError(number, "not a hexyl row: " + quoteText(text));
    }

    std::string plain_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t boxLine_ = 0; // the border line that opened the box, while it is open
    std::uint64_t lastRow_ = 0;
};

} // namespace

std::unique_ptr<FormatReader> makeHexylReader(ByteTrack& track) { return std::make_unique<HexylReader>(track); }

} // namespace hexquill::dump
