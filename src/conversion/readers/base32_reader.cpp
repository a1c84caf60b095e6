// Base32 (RFC 4648) in lines of any length, '=' padding at the end only, as
// base32, basenc --base32 and python3's base64.b32encode write it; and its
// "extended hex" alphabet, as basenc --base32hex writes it.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

// Marks '=' in the value tables. It sits apart from -1, which means a character outside the
// alphabet, and from the digit values 0 to 31.
constexpr signed char kPad = -2;

// Builds a table from a 32-character alphabet; the literal's 33rd char is its terminator. Each
// byte maps to -1, its digit value, or kPad. Each alphabet lists its letters in upper case only,
// so lower-case letters map to -1 and are refused.
constexpr std::array<signed char, 256> values(const char (&alphabet)[33])
{
    std::array<signed char, 256> values{};
    for (auto& value : values)
        value = -1;
    for (int i = 0; i < 32; ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    values['='] = kPad;
    return values;
}

constexpr std::array<signed char, 256> kBase32 = values("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
constexpr std::array<signed char, 256> kBase32Hex = values("0123456789ABCDEFGHIJKLMNOPQRSTUV");

// Drops trailing blanks and carriage returns, so CRLF line ends and trailing spaces never reach
// decode. A blank inside a line is not in the alphabet and is refused there.
std::string_view trimEnd(std::string_view text)
{
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A group of 8 characters holds 5 bytes; one cut short by padding holds 2,
// 4, 5 or 7 characters, for 1 to 4 bytes.
constexpr std::size_t bytesOfCharacters(std::size_t characters)
{
    // Example: 2 characters carry 10 bits, one byte with 2 bits to spare. 1, 3 and 6 characters
    // never end a valid group, so they give 0, which decode reads as a misplaced '='.
    switch (characters) {
    case 2: return 1;
    case 4: return 2;
    case 5: return 3;
    case 7: return 4;
    default: return 0;
    }
}

// Decodes one alphabet's text line by line. A group may run across line breaks, since group_,
// held_ and padding_ persist between calls. Decoded bytes go to the track without addresses.
class Base32Reader : public FormatReader {
public:
    Base32Reader(ByteTrack& track, const std::array<signed char, 256>& values, std::string name)
        : FormatReader(track), values_(values), name_(std::move(name))
    {
    }

    // longLine_ is cleared first whatever follows. If longLineStart already counted this line, its
    // rest is not counted again. Lines that are blank after trimming are skipped and not counted.
    void line(std::string_view text, std::uint64_t number) override
    {
        const bool counted = std::exchange(longLine_, false);
        text = trimEnd(text);
        if (text.empty())
            return;
        decode(text, number);
        if (!counted)
            ++dataLines_;
    }

    // Decodes the start of an overlong line and returns how many characters it took. Trailing
    // blanks are left untaken, and the result is zero when the piece is all blank. Only the first
    // piece taken counts the line.
    std::size_t longLineStart(std::string_view start, std::uint64_t number) override
    {
        const std::string_view taken = trimEnd(start);
        if (taken.empty())
            return 0;
        decode(taken, number);
        if (!std::exchange(longLine_, true))
            ++dataLines_;
        return taken.size();
    }

    void finish(std::uint64_t lastLine) override
    {
        // Ending with characters of a group still held is an error. The message names the last
        // decoded line, or lastLine when nothing was decoded.
        if (held_ != 0)
            throw DumpError(lastLine_ != 0 ? lastLine_ : lastLine,
                            name_ + " ends inside a group of 8 characters (" + std::to_string(held_ + padding_) +
                                " left over): the text is cut short, lost its '=' padding or is not " + name_);
        FormatReader::finish(lastLine);
    }

    std::string caption() const override { return name_; }

private:
    void decode(std::string_view text, std::uint64_t number)
    {
        // Set before decoding, so finish can point at the line where the text stopped.
        lastLine_ = number;
        // bytes_ is reused on every call; only this call's bytes are handed to the track.
        bytes_.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const signed char value = values_[static_cast<unsigned char>(c)];
            if (value == -1)
                throw DumpError(number, "not " + name_ + ": " + describe(c) + " at column " + std::to_string(i + 1) +
                                            " of " + quoteText(text));
            // Once a padded group has ended the text, every character is refused. While a group's
            // padding is under way, only more '=' may follow.
            if (ended_ || (padding_ != 0 && value != kPad))
                throw DumpError(number, name_ + " after the '=' padding that ends it, at column " + std::to_string(i + 1));
            if (value == kPad) {
                // The first '=' of a group must follow 2, 4, 5 or 7 characters. Later '=' of the
                // same group skip this test.
                if (padding_ == 0 && bytesOfCharacters(held_) == 0)
                    throw DumpError(number, "misplaced '=' at column " + std::to_string(i + 1) +
                                                ": padding only ends a group of 2, 4, 5 or 7 characters");
                // The group ends once its characters and padding make 8. Example: "MY" followed by
                // six '='.
                if (++padding_ + held_ == 8)
                    endGroup(number, i);
                continue;
            }
            // Each character adds 5 bits. After 8 characters group_ holds 40 bits, read out as 5
            // bytes from bit 32 down to bit 0.
            group_ = group_ << 5 | static_cast<std::uint64_t>(value);
            if (++held_ == 8) {
                for (int shift = 32; shift >= 0; shift -= 8)
                    bytes_.push_back(static_cast<std::uint8_t>(group_ >> shift));
                held_ = 0;
                group_ = 0;
            }
        }
        // A line that stops mid-group passes on only the bytes of its finished groups. The rest
        // waits in group_ for the next line.
        track_.unaddressed(bytes_);
    }

    // A padded group: its bits past the last byte must be zero, as every
    // encoder leaves them.
    void endGroup(std::uint64_t number, std::size_t column)
    {
        // Example: 4 characters hold 20 bits, which is 2 bytes with 4 unused low bits that must be
        // zero. The bytes come from bits 19 to 12 and 11 to 4.
        const std::size_t count = bytesOfCharacters(held_);
        const std::size_t unusedBits = held_ * 5 - count * 8;
        if ((group_ & ((std::uint64_t{1} << unusedBits) - 1)) != 0)
            throw DumpError(number, "bad " + name_ + " padding before column " + std::to_string(column + 1) +
                                        ": the bits after the last byte are not zero");
        for (std::size_t i = count; i-- > 0;)
            bytes_.push_back(static_cast<std::uint8_t>(group_ >> (unusedBits + 8 * i)));
        // group_ is not cleared here. ended_ makes every later character an error, so no further
        // bits are added to it.
        held_ = 0;
        padding_ = 0;
        ended_ = true;
    }

    // Printable ASCII is quoted as it is; any other byte is shown as hex.
    static std::string describe(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F)
            return "character 0x" + byteHex(u);
        return std::string("'") + c + "'";
    }

    // Refers to kBase32 or kBase32Hex, namespace constants that outlive the reader.
    const std::array<signed char, 256>& values_;
    const std::string name_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t group_ = 0;
    std::size_t held_ = 0;    // characters of the group being read
    std::size_t padding_ = 0; // '=' read of a group not yet complete
    bool ended_ = false;      // a padded group ended the text
    bool longLine_ = false;   // the line's start was taken and counted
    // Zero until a line is decoded; finish names it in preference to its own argument.
    std::uint64_t lastLine_ = 0;
};

} // namespace

// Both factories build the same class. Only the table and the name used in captions and messages
// differ.
std::unique_ptr<FormatReader> makeBase32Reader(ByteTrack& track)
{
    return std::make_unique<Base32Reader>(track, kBase32, "Base32");
}

std::unique_ptr<FormatReader> makeBase32HexReader(ByteTrack& track)
{
    return std::make_unique<Base32Reader>(track, kBase32Hex, "Base32hex");
}

} // namespace hexquill::dump
