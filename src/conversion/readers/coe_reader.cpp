// Xilinx COE memory initialization files, as Vivado and ISE read them and
// srec_cat -o -Xilinx_Coefficient_File writes them:
// "memory_initialization_radix = 16;", then "memory_initialization_vector ="
// and one value per word of the memory, separated by commas or blanks, ';'
// after the last; lines starting with ';' are comments. The values hold no
// address: srec_cat's comments "; depth = N;" and "; width = N;" are the only
// witnesses of a lost line, and are checked where they are written.
#include <algorithm>
#include <optional>
#include <vector>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"
#include "conversion/readers/hex_pairs.h"
#include "conversion/readers/image_words.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kRadixKey = "memory_initialization_radix";
constexpr std::string_view kVectorKey = "memory_initialization_vector";

// Compares while ignoring ASCII letter case, by setting bit 0x20 on both characters.
bool sameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

// The number of srec_cat's comment "; KEY = N; ...", where the comment is one.
std::optional<std::uint64_t> commentNumber(std::string_view comment, std::string_view key)
{
    // Skips the ';' at the start of the comment. For "; depth = 1024;" with key "depth", this
    // gives 1024. Without a ';' after the number, or with any text other than the key and '='
    // before it, there is nothing to return.
    comment = trim(comment.substr(1));
    if (!comment.starts_with(key))
        return std::nullopt;
    comment = trim(comment.substr(key.size()));
    if (!comment.starts_with('='))
        return std::nullopt;
    comment = trim(comment.substr(1));
    const std::size_t end = comment.find(';');
    if (end == std::string_view::npos)
        return std::nullopt;
    return numberInBase(trim(comment.substr(0, end)), 10);
}

constexpr bool isSeparator(char c) { return isBlank(c) || c == ',' || c == ';'; }

class CoeReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    void line(std::string_view text, std::uint64_t number) override
    {
        text = trim(text);
        if (text.empty())
            return;
        // Inside the vector a leading ';' is not a comment but the end of the values, so only
        // lines outside it are read as comments.
        if (text.front() == ';' && state_ != State::Vector) {
            comment(text, number);
            return;
        }
        bytes_.clear();
        // After a statement, a ';' starts a comment to the end of the line.
        while (!text.empty() && !(state_ != State::Vector && text.front() == ';')) {
            if (state_ == State::Done)
                throw DumpError(number, "text after the ';' that ends the COE vector on line " +
                                            std::to_string(endLine_) + ": " + quoteText(text));
            text = trim(state_ == State::Vector ? values(text, number) : statement(text, number));
        }
        // Values carry no address, so each line's bytes go to the track as an unaddressed run.
        if (!bytes_.empty())
            track_.unaddressed(bytes_);
        // Counts lines that hold more than a comment. This lets finish() tell an empty or
        // comment-only text from a header that never reaches its vector.
        ++dataLines_;
    }

    void finish(std::uint64_t lastLine) override
    {
        // The checks go in this order. A vector with values but no ';' is an error. An empty,
        // unended vector gets only a warning. A header without a vector is an error. The depth
        // comment is compared only once the ';' has ended the vector.
        if (state_ == State::Vector && words_ != 0)
            throw DumpError(lastLine, "no ';' ends the COE vector: its last values may be cut off");
        if (state_ == State::Vector)
            track_.warn(lastLine, "the COE vector holds no value, and no ';' ends it");
        if (state_ == State::Header && dataLines_ != 0)
            throw DumpError(lastLine, "a COE without its " + std::string(kVectorKey));
        if (depth_ && state_ == State::Done && *depth_ != words_)
            throw DumpError(endLine_, "the COE vector holds " + std::to_string(words_) + " values, its comment on line " +
                                          std::to_string(depthLine_) + " gives a depth of " + std::to_string(*depth_));
        FormatReader::finish(lastLine);
    }

    std::string caption() const override
    {
        return "Xilinx COE" + wordsCaption(width_, track_.options().endian);
    }

private:
    enum class State { Header, Vector, Done };

    void comment(std::string_view text, std::uint64_t number)
    {
        if (const auto depth = commentNumber(text, "depth")) {
            depth_ = depth;
            depthLine_ = number;
        }
        // The width must be whole bytes from 8 to 64 bits, so "; width = 32;" sets widthSaid_ to
        // 4. Every comment line is passed over, whether or not it names a number.
        if (const auto bits = commentNumber(text, "width")) {
            if (*bits == 0 || *bits % 8 != 0 || *bits > 64)
                throw DumpError(number, "a COE memory " + std::to_string(*bits) +
                                            " bits wide: only whole bytes, up to 8 of them, are read");
            widthSaid_ = static_cast<std::size_t>(*bits / 8);
            widthLine_ = number;
        }
        track_.passOver(number, "COE comments");
    }

    // "KEY = VALUE;" or "memory_initialization_vector =": what follows it.
    std::string_view statement(std::string_view text, std::uint64_t number)
    {
        const std::size_t equals = text.find('=');
        const std::string_view key = trim(text.substr(0, equals));
        // Keys match without regard to case. The vector key needs a radix before it, and the radix
        // must be 2, 10 or 16 and followed by ';'. Text after that ';' is read again by line().
        if (equals == std::string_view::npos || (!sameWord(key, kRadixKey) && !sameWord(key, kVectorKey)))
            throw DumpError(number, "not a COE memory initialization line (" + std::string(kRadixKey) + " = ...; or " +
                                        std::string(kVectorKey) + " = ...): " + quoteText(text));
        const std::string_view rest = text.substr(equals + 1);
        if (sameWord(key, kVectorKey)) {
            if (radix_ == 0)
                throw DumpError(number, "a COE vector before its " + std::string(kRadixKey));
            state_ = State::Vector;
            return rest;
        }
        const std::size_t end = rest.find(';');
        const auto radix = numberInBase(trim(rest.substr(0, end)), 10);
        if (end == std::string_view::npos || !radix || (*radix != 2 && *radix != 10 && *radix != 16))
            throw DumpError(number, "a COE radix is 2, 10 or 16, ended by ';': " + quoteText(text));
        radix_ = static_cast<unsigned>(*radix);
        return rest.substr(end + 1);
    }

    // Values up to the end of the line or the ';' that ends them: what follows it.
    std::string_view values(std::string_view text, std::uint64_t number)
    {
        for (std::size_t at = 0; at < text.size();) {
            const char c = text[at];
            if (isBlank(c)) {
                ++at;
            } else if (c == ',') {
                // A ',' may not come before the first value or right after another ','.
                if (words_ == 0 || afterComma_)
                    throw DumpError(number, "a ',' with no COE value before it");
                afterComma_ = true;
                ++at;
            } else if (c == ';') {
                if (afterComma_)
                    throw DumpError(number, "a ';' right after a ',': a COE value is missing");
                state_ = State::Done;
                endLine_ = number;
                return text.substr(at + 1);
            } else if (const std::size_t next = at + 2; width_ == 1 && radix_ == 16 && next <= text.size() &&
                                                        (next == text.size() || isSeparator(text[next])) &&
                                                        hexPairValue(text[at], text[at + 1]) <= 0xFF) {
                // A byte's two digits, the values' usual form, read at once.
                bytes_.push_back(static_cast<std::uint8_t>(hexPairValue(text[at], text[at + 1])));
                ++words_;
                afterComma_ = false;
                at = next;
            } else {
                // When no separator follows, end is npos and the value runs to the line's end. at
                // is then clamped to the text's size.
                const std::size_t end = text.find_first_of(" \t,;", at);
                value(text.substr(at, end - at), number);
                afterComma_ = false;
                at = std::min(end, text.size());
            }
        }
        return {};
    }

    void value(std::string_view digits, std::uint64_t number)
    {
        // Each digit must be below the radix, so radix 2 accepts only 0 and 1. A decimal value
        // must also read as a number.
        const bool digitsOfRadix = std::all_of(digits.begin(), digits.end(), [this](char c) {
            return hexValue(c) >= 0 && hexValue(c) < static_cast<int>(radix_);
        });
        if (!digitsOfRadix || (radix_ == 10 && !numberInBase(digits, 10)))
            throw DumpError(number, "not a COE value in radix " + std::to_string(radix_) + ": " + quoteText(digits));
        // Hex gives two digits per byte and binary eight. So binary "10100101" is one byte, 0xA5.
        const std::size_t digitsPerByte = radix_ == 16 ? 2 : 8;
        std::size_t size = 0;
        if (radix_ == 10) {
            // A decimal value's digit count does not tell its size, so the width comment is
            // needed. Its width is used for every decimal value.
            if (widthSaid_ == 0)
                throw DumpError(number, "decimal COE values do not tell the memory's width (no \"; width = N;\" "
                                        "comment says it)");
            size = widthSaid_;
        } else {
            if (digits.size() % digitsPerByte != 0)
                throw DumpError(number, "a COE value of " + std::to_string(digits.size()) + " digits in radix " +
                                            std::to_string(radix_) + ": the memory's width in bytes is unknown");
            size = digits.size() / digitsPerByte;
        }
        if (widthSaid_ != 0 && size != widthSaid_)
            throw DumpError(number, "a COE value of " + std::to_string(size) + " bytes, where the comment on line " +
                                        std::to_string(widthLine_) + " gives a width of " + std::to_string(widthSaid_));
        // The first value settles width_ for all the rest. A value wider than one byte needs a
        // byte order from the options; Endian::Auto stops the reading with the remedy of choosing
        // one.
        if (width_ == 0) {
            width_ = size;
            if (width_ > 1 && track_.options().endian == Endian::Auto)
                throw DumpError(number, "COE values of " + std::to_string(width_) +
                                            " bytes: the text does not tell their byte order",
                                DumpRemedy::ChooseByteOrder);
        } else if (size != width_) {
            throw DumpError(number, "a COE value of " + std::to_string(digits.size()) + " digits where the values "
                                        "before it have " + std::to_string(width_ * digitsPerByte));
        }
        const std::size_t from = bytes_.size();
        if (radix_ == 10) {
            const std::uint64_t word = *numberInBase(digits, 10);
            // With a width of 2, 70000 >> 16 is 1, so the value does not fit. A width of 8 is not
            // checked, since every uint64_t fits it.
            if (width_ < 8 && word >> (8 * width_) != 0)
                throw DumpError(number, "the COE value " + std::string(digits) + " does not fit in " +
                                            std::to_string(width_) + " bytes");
            // Writes the word most significant byte first, the order hex and binary digits are
            // read in. wordInMemoryOrder then arranges the bytes for the chosen order.
            for (std::size_t i = width_; i-- > 0;)
                bytes_.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
        } else {
            const unsigned bits = radix_ == 16 ? 4 : 1;
            // Bytes follow the digits' order. Hex "1234" gives 0x12 then 0x34 before reordering.
            for (std::size_t i = 0; i < digits.size(); i += digitsPerByte) {
                unsigned byte = 0;
                for (std::size_t j = 0; j < digitsPerByte; ++j)
                    byte = byte << bits | static_cast<unsigned>(hexValue(digits[i + j]));
                bytes_.push_back(static_cast<std::uint8_t>(byte));
            }
        }
        wordInMemoryOrder(bytes_, from, track_.options().endian);
        ++words_;
    }

    State state_ = State::Header;
    unsigned radix_ = 0;
    std::vector<std::uint8_t> bytes_;
    bool afterComma_ = false; // a ',' with no value after it yet
    std::uint64_t words_ = 0;
    std::size_t width_ = 0; // bytes of a value; 0 until the first
    // The width in bytes from a "; width = N;" comment; 0 when no comment gave one.
    std::size_t widthSaid_ = 0;
    std::uint64_t widthLine_ = 0;
    // The value count from a "; depth = N;" comment. It is checked against words_ in finish().
    std::optional<std::uint64_t> depth_;
    std::uint64_t depthLine_ = 0;
    std::uint64_t endLine_ = 0;
};

} // namespace

std::unique_ptr<FormatReader> makeCoeReader(ByteTrack& track) { return std::make_unique<CoeReader>(track); }

} // namespace hexquill::dump
