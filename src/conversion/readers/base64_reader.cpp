// Base64 (RFC 4648, standard alphabet) in lines of any length, '=' padding at
// the end only, as base64, openssl base64 and our own --to base64 write it.
#include <array>
#include <utility>
#include <vector>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

// Marks '=' apart from -1, which means a character outside the alphabet, and from the digit values
// 0 to 63.
constexpr signed char kPad = -2;

// Maps each byte to its 6-bit value, -1, or kPad. '-' and '_' stay -1, so URL-alphabet text is
// refused, and describe names them as such.
constexpr std::array<signed char, 256> kValues = [] {
    std::array<signed char, 256> values{};
    for (auto& value : values)
        value = -1;
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    values['='] = kPad;
    return values;
}();

// Drops trailing blanks and carriage returns, so CRLF line ends never reach decode.
std::string_view trimEnd(std::string_view text)
{
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Decodes standard Base64 line by line. Up to 3 characters of an unfinished group carry over to
// the next line in group_.
class Base64Reader : public FormatReader {
public:
    using FormatReader::FormatReader;

    // Bytes go to the track and lastLine_ is set only after decode returns. A line that throws
    // therefore passes on none of its bytes. Blank lines are skipped and not counted.
    void line(std::string_view text, std::uint64_t number) override
    {
        const bool counted = std::exchange(longLine_, false);
        text = trimEnd(text);
        if (text.empty())
            return;
        decode(text, number);
        track_.unaddressed(bytes_);
        lastLine_ = number;
        if (!counted)
            ++dataLines_;
    }

    // Decodes the start of an overlong line and returns the trimmed length taken, or zero when it
    // is all blank. Only the first piece taken counts the line.
    std::size_t longLineStart(std::string_view start, std::uint64_t number) override
    {
        const std::string_view taken = trimEnd(start);
        if (taken.empty())
            return 0;
        decode(taken, number);
        track_.unaddressed(bytes_);
        lastLine_ = number;
        if (!std::exchange(longLine_, true))
            ++dataLines_;
        return taken.size();
    }

    void finish(std::uint64_t lastLine) override
    {
        // Ending with characters of a group still held is an error. The message names the last
        // decoded line, or lastLine when none was.
        if (held_ != 0)
            throw DumpError(lastLine_ != 0 ? lastLine_ : lastLine,
                            "Base64 ends inside a group of 4 characters (" + std::to_string(held_ + padding_) +
                                " left over): the text is cut short or not Base64");
        FormatReader::finish(lastLine);
    }

    std::string caption() const override { return "Base64"; }

private:
    void decode(std::string_view text, std::uint64_t number)
    {
        // bytes_ holds only this call's bytes; the callers hand them to the track.
        bytes_.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const signed char value = kValues[static_cast<unsigned char>(c)];
            if (value == -1)
                throw DumpError(number, "not Base64: " + describe(c) + " at column " + std::to_string(i + 1) + " of " +
                                            quoteText(text));
            // Once a padded group has ended the text, nothing more is accepted, not even another
            // '='.
            if (ended_)
                throw DumpError(number, "Base64 after the '=' padding that ends it, at column " + std::to_string(i + 1));
            if (value == kPad) {
                // "xx==" or "xxx=": padding only completes a group of 2 or 3.
                if (padding_ == 0 && held_ < 2)
                    throw DumpError(number, "misplaced '=' at column " + std::to_string(i + 1) +
                                                ": padding only ends a group of 2 or 3 characters");
                ++padding_;
                // Example: "QQ==" holds 2 characters, and the second '=' brings the count to 4 and
                // ends the group.
                if (held_ + padding_ == 4)
                    endGroup(number, i);
                continue;
            }
            // A digit after '=' within a group, as in "QQ=Q", is refused here.
            if (padding_ != 0)
                throw DumpError(number, "Base64 after the '=' padding that ends it, at column " + std::to_string(i + 1));
            // Four 6-bit values make 3 bytes. The first byte takes 6+2 bits, the second 4+4 and
            // the third 2+6.
            group_[held_++] = static_cast<std::uint8_t>(value);
            if (held_ == 4) {
                bytes_.push_back(static_cast<std::uint8_t>(group_[0] << 2 | group_[1] >> 4));
                bytes_.push_back(static_cast<std::uint8_t>(group_[1] << 4 | group_[2] >> 2));
                bytes_.push_back(static_cast<std::uint8_t>(group_[2] << 6 | group_[3]));
                held_ = 0;
            }
        }
    }

    // A padded group: its bits past the last byte must be zero, as every
    // encoder leaves them.
    void endGroup(std::uint64_t number, std::size_t column)
    {
        // Two characters give 12 bits, one byte, and the low 4 bits of the second must be zero.
        // Three give 18 bits, two bytes, and the low 2 bits of the third must be zero. Example:
        // "QQ==" gives 0x41, while "QR==" fails because R is 17.
        const bool unusedBitsSet = held_ == 2 ? (group_[1] & 0x0F) != 0 : (group_[2] & 0x03) != 0;
        if (unusedBitsSet)
            throw DumpError(number, "bad Base64 padding before column " + std::to_string(column + 1) +
                                        ": the bits after the last byte are not zero");
        bytes_.push_back(static_cast<std::uint8_t>(group_[0] << 2 | group_[1] >> 4));
        if (held_ == 3)
            bytes_.push_back(static_cast<std::uint8_t>(group_[1] << 4 | group_[2] >> 2));
        held_ = 0;
        padding_ = 0;
        ended_ = true;
    }

    // Names the URL alphabet's two characters specially; other bytes outside printable ASCII are
    // shown as hex.
    static std::string describe(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        if (c == '-' || c == '_')
            return std::string("'") + c + "' (of the URL alphabet, not standard Base64)";
        if (u < 0x20 || u >= 0x7F)
            return "character 0x" + byteHex(u);
        return std::string("'") + c + "'";
    }

    std::vector<std::uint8_t> bytes_;
    // The 6-bit values of the group being read, in order.
    std::uint8_t group_[4] = {};
    std::size_t held_ = 0;    // characters of the group being read
    std::size_t padding_ = 0; // '=' read of a group not yet complete
    bool ended_ = false;      // a padded group ended the text
    bool longLine_ = false;   // the line's start was taken and counted
    std::uint64_t lastLine_ = 0;
};

} // namespace

// Every Base64 reader shares the one table kValues.
std::unique_ptr<FormatReader> makeBase64Reader(ByteTrack& track) { return std::make_unique<Base64Reader>(track); }

} // namespace hexquill::dump
