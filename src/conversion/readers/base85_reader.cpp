// Text of 5 characters for each 4 bytes, in three alphabets: Adobe's Ascii85
// ("<~ ... ~>", 'z' for four zero bytes, 'y' for four blanks as btoa and
// python3's base64.a85encode(foldspaces=True) write them), ZeroMQ's Z85
// (basenc --z85: whole groups only) and the Base85 of git and python3's
// base64.b85encode. Without its frame Ascii85 is read only when named; Z85
// and Base85 read the same text as Base64 does, with other bytes, so the
// registry reads them only when named.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "conversion/readers/base85_digits.h"
#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

// Chooses the digit table, whether the "<~"/"~>" frame and 'z'/'y' apply, and whether a short last
// group is allowed.
enum class Variant { Ascii85, Z85, Base85 };

std::string_view trimEnd(std::string_view text)
{
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

class Base85Reader : public FormatReader {
public:
    // digits_ refers to one of the namespace tables, picked here from the variant.
    Base85Reader(ByteTrack& track, Variant variant)
        : FormatReader(track), variant_(variant),
          digits_(variant == Variant::Ascii85 ? kAscii85Digits : variant == Variant::Z85 ? kZ85Digits : kBase85Digits)
    {
    }

    // Blank lines are skipped without counting. counted tells read whether longLineStart already
    // counted this line.
    void line(std::string_view text, std::uint64_t number) override
    {
        const bool counted = std::exchange(longLine_, false);
        text = trimEnd(text);
        if (text.empty())
            return;
        read(text, number, counted);
    }

    // Decodes the start of an overlong line and returns the trimmed length taken, so any trailing
    // blanks are left for the caller. The result is zero when nothing is left.
    std::size_t longLineStart(std::string_view start, std::uint64_t number) override
    {
        std::string_view taken = trimEnd(start);
        // "~>" may be cut between the start and the rest.
        if (taken.ends_with('~'))
            taken = trimEnd(taken.substr(0, taken.size() - 1));
        if (taken.empty())
            return 0;
        read(taken, number, std::exchange(longLine_, true));
        return taken.size();
    }

    // Framed Ascii85 must have met "~>". A short last group still held is then turned into bytes.
    // After "~>" it was already turned in read, so endGroups returns at once.
    void finish(std::uint64_t lastLine) override
    {
        if (framed_ && !ended_)
            throw DumpError(lastLine_ != 0 ? lastLine_ : lastLine,
                            "Ascii85 without the \"~>\" that ends it (begun with \"<~\" on line " +
                                std::to_string(frameLine_) + "): the text is cut short");
        endGroups(lastLine_ != 0 ? lastLine_ : lastLine);
        FormatReader::finish(lastLine);
    }

    std::string caption() const override
    {
        switch (variant_) {
        case Variant::Ascii85: return "Ascii85";
        case Variant::Z85: return "Z85";
        case Variant::Base85: return "Base85";
        }
        return {};
    }

private:
    void read(std::string_view text, std::uint64_t number, bool counted)
    {
        // Reading starts past "<~" on a framed first line, otherwise at column 0.
        std::size_t column = 0;
        // Any nonblank line after the "~>" that ended the text is an error.
        if (ended_)
            throw DumpError(number, "text after the \"~>\" that ends Ascii85 on line " + std::to_string(lastLine_) +
                                        ": " + quoteText(text));
        // Only the first line read, while lastLine_ is still 0, is checked for "<~". Unframed
        // Ascii85 is read only when options name it as the input format.
        if (variant_ == Variant::Ascii85 && lastLine_ == 0) {
            const std::size_t start = text.find_first_not_of(" \t");
            if (text.substr(start).starts_with("<~")) {
                framed_ = true;
                frameLine_ = number;
                column = start + 2;
            } else if (track_.options().from != "ascii85") {
                throw DumpError(number, "Ascii85 without its \"<~\" is read only when named: " + quoteText(text));
            }
        }
        lastLine_ = number;
        if (!counted)
            ++dataLines_;
        // In framed text, end is where "~>" starts on this line, or the line's end when it has
        // none. A "~>" must be the last thing on its line.
        std::size_t end = text.size();
        if (framed_) {
            end = text.find("~>", column);
            if (end != std::string_view::npos && end + 2 != text.size())
                throw DumpError(number, "text after the \"~>\" that ends Ascii85, at column " +
                                            std::to_string(end + 3) + ": " + quoteText(text));
            // Turns npos, meaning no "~>", into the line's length.
            end = std::min(end, text.size());
        }
        bytes_.clear();
        for (; column < end; ++column) {
            const char c = text[column];
            // take85 consumes blanks, 'z' and 'y' for Ascii85. In the other variants every
            // character goes to the table, so a blank there is refused as not a digit.
            if (variant_ == Variant::Ascii85 && !take85(c, number, column))
                continue;
            const int digit = digits_[static_cast<unsigned char>(c)];
            if (digit < 0)
                throw DumpError(number, "not " + caption() + ": " + describe(c) + " at column " +
                                            std::to_string(column + 1) + " of " + quoteText(text));
            // Digits accumulate most significant first. Five give at most 85^5 - 1, which is
            // 4437053124. That fits in 64 bits but may pass 32, which endGroup checks.
            group_ = group_ * 85 + static_cast<std::uint64_t>(digit);
            if (++held_ == 5)
                endGroup(number, column);
        }
        track_.unaddressed(bytes_);
        // Reaching "~>" ends the text. This line's whole groups go out first, then a short group
        // still held is closed.
        if (end != text.size()) {
            ended_ = true;
            endGroups(number);
        }
    }

    // Ascii85's own characters: blanks between any others, 'z' and 'y' for
    // a whole group. Returns whether c is a digit to take.
    bool take85(char c, std::uint64_t number, std::size_t column)
    {
        if (isBlank(c))
            return false;
        if (c == 'z' || c == 'y') {
            if (held_ != 0)
                throw DumpError(number, std::string("'") + c + "' inside a group of 5 characters, at column " +
                                            std::to_string(column + 1) + ": it only stands for a whole group");
            // 'z' stands for four zero bytes and 'y' for four spaces (0x20).
            bytes_.insert(bytes_.end(), 4, c == 'z' ? 0x00 : 0x20);
            return false;
        }
        return true;
    }

    void endGroup(std::uint64_t number, std::size_t column)
    {
        // The largest value allowed is 0xFFFFFFFF, which is "s8W-!" in Ascii85. A five-digit group
        // above it has no 4-byte form.
        if (group_ > 0xFFFFFFFFu)
            throw DumpError(number, "the group of 5 characters that ends at column " + std::to_string(column + 1) +
                                        " stands for more than 32 bits: it is not " + caption());
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_.push_back(static_cast<std::uint8_t>(group_ >> shift));
        held_ = 0;
        group_ = 0;
    }

    // The last group: Ascii85 and Base85 write one of n bytes in n + 1
    // characters; Z85 writes whole groups only.
    void endGroups(std::uint64_t number)
    {
        if (held_ == 0)
            return;
        // A single leftover digit holds too few bits for a byte. Z85 allows no short group at all.
        if (held_ == 1 || variant_ == Variant::Z85)
            throw DumpError(number, caption() + " ends inside a group of 5 characters (" + std::to_string(held_) +
                                        " left over): the text is cut short or not " + caption());
        // n + 1 digits stand for n bytes. Example: 3 leftover digits pad with two 84s, the highest
        // digit, to five, and the top 2 bytes of the value are kept.
        const std::size_t count = held_ - 1;
        // These bytes are handed to the track on their own, after whatever the line's whole groups
        // gave.
        bytes_.clear();
        while (held_ < 5) {
            group_ = group_ * 85 + 84;
            ++held_;
        }
        if (group_ > 0xFFFFFFFFu)
            throw DumpError(number, "the last group stands for more than 32 bits: it is not " + caption());
        for (std::size_t i = 0; i < count; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(group_ >> (24 - 8 * i)));
        track_.unaddressed(bytes_);
        held_ = 0;
    }

    static std::string describe(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F)
            return "character 0x" + byteHex(u);
        return std::string("'") + c + "'";
    }

    const Variant variant_;
    const std::array<signed char, 256>& digits_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t group_ = 0;
    // Digits of the group being read, 0 to 4 between calls.
    std::size_t held_ = 0;
    // The Ascii85 text began with "<~", so it must end with "~>".
    bool framed_ = false;
    bool ended_ = false;
    bool longLine_ = false;
    // Line of the "<~", for finish's message.
    std::uint64_t frameLine_ = 0;
    std::uint64_t lastLine_ = 0;
};

} // namespace

// Each factory builds the one reader class with its own variant.
std::unique_ptr<FormatReader> makeAscii85Reader(ByteTrack& track)
{
    return std::make_unique<Base85Reader>(track, Variant::Ascii85);
}

std::unique_ptr<FormatReader> makeZ85Reader(ByteTrack& track) { return std::make_unique<Base85Reader>(track, Variant::Z85); }

std::unique_ptr<FormatReader> makeBase85Reader(ByteTrack& track)
{
    return std::make_unique<Base85Reader>(track, Variant::Base85);
}

} // namespace hexquill::dump
