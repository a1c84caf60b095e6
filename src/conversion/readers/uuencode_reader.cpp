// uuencode's layout (sharutils uuencode, python3 binascii.b2a_uu): "begin MODE
// NAME", lines whose first character counts their bytes (' ' + count, '`'
// for none), a line of no bytes, "end". uuencode -m writes "begin-base64 MODE
// NAME", Base64 lines and "====" instead. Lines without the begin line (as
// b2a_uu writes them) are read only when the format is named.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

// Strips trailing blanks and CRs for matching keywords and testing for emptiness. Data lines are
// decoded from the untrimmed text, since a blank there is a digit.
std::string_view trimLineEnd(std::string_view text)
{
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool allOctal(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("01234567") == std::string_view::npos;
}

// "begin 644 name" or "begin-base64 644 name": the mode is octal, the name runs to the end.
bool isBeginLine(std::string_view text, std::string_view word)
{
    // The word must be followed by a blank, so "begin-base64 ..." is not taken for a "begin" line:
    // its sixth character is '-'.
    if (!text.starts_with(word) || text.size() <= word.size() || !isBlank(text[word.size()]))
        return false;
    const std::string_view rest = trim(text.substr(word.size()));
    const std::size_t modeEnd = rest.find_first_of(" \t");
    // The mode must be followed by a name that is not blank.
    return modeEnd != std::string_view::npos && allOctal(rest.substr(0, modeEnd)) && !trim(rest.substr(modeEnd)).empty();
}

class UuencodeReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    void line(std::string_view text, std::uint64_t number) override
    {
        const std::string_view kept = trimLineEnd(text);
        // Before waits for a begin line, and Lines, Base64 and Headless decode the body. Ended
        // allows only blank lines.
        switch (state_) {
        case State::Before:
            if (kept.empty())
                return;
            if (isBeginLine(kept, "begin")) {
                begun(State::Lines, number);
                return;
            }
            if (isBeginLine(kept, "begin-base64")) {
                base64_ = makeBase64Reader(track_);
                begun(State::Base64, number);
                return;
            }
            // Lines without a begin line are read only when the options name this format, so text
            // that merely resembles uuencode is rejected.
            if (track_.options().from != "uuencode")
                throw DumpError(number, "not uuencode: no \"begin MODE NAME\" line before " + quoteText(kept));
            state_ = State::Headless;
            // The line that showed there is no begin line is itself the first data line.
            [[fallthrough]];
        case State::Headless:
        case State::Lines:
            dataLine(text, kept, number);
            return;
        case State::Base64:
            // The inner Base64 reader finishes first, so its own checks on the end of the text run
            // before this reader's end.
            if (kept == "====") {
                base64_->finish(number);
                ended(number);
                return;
            }
            base64_->line(text, number);
            if (!kept.empty())
                ++dataLines_;
            return;
        case State::Ended:
            if (!kept.empty())
                throw DumpError(number, "text after uuencode's end on line " + std::to_string(endLine_) + ": " +
                                            quoteText(kept));
            return;
        }
    }

    void finish(std::uint64_t lastLine) override
    {
        // A body that was begun but never ended means the text is cut short. A headless body has
        // no end line to wait for, so it passes.
        if (state_ == State::Lines || state_ == State::Base64)
            throw DumpError(lastLine, std::string("uuencode without its ") +
                                          (state_ == State::Lines ? "\"end\" line" : "\"====\" line") +
                                          " (begun on line " + std::to_string(beginLine_) + "): the text is cut short");
        FormatReader::finish(lastLine);
    }

    // base64_ is created only on a "begin-base64" line.
    std::string caption() const override { return base64_ ? "uuencode -m" : "uuencode"; }

private:
    enum class State { Before, Lines, Base64, Headless, Ended };

    void begun(State state, std::uint64_t number)
    {
        state_ = state;
        beginLine_ = number;
        track_.passOver(number, "uuencode begin and end lines");
        ++dataLines_;
    }

    // The end line witnesses that no line was lost at the end: it counts as read.
    void ended(std::uint64_t number)
    {
        track_.passOver(number, "uuencode begin and end lines");
        state_ = State::Ended;
        endLine_ = number;
        ++dataLines_;
    }

    void dataLine(std::string_view text, std::string_view kept, std::uint64_t number)
    {
        // Only text that had a begin line is ended by "end"; headless lines have no end keyword.
        if (state_ == State::Lines && kept == "end") {
            ended(number);
            return;
        }
        // A line of no bytes is '`' or ' ', which looks blank.
        if (kept.empty() && (state_ != State::Lines || !text.starts_with(' ')))
            return;
        // A blank is a digit of value 0: the line is read as it came, but
        // for its CR.
        const std::string_view data = text.ends_with('\r') ? text.substr(0, text.size() - 1) : text;
        // value masks with 63, so a ' ' and a '`' both count 0 bytes and an 'M' counts 45.
        const std::size_t count = value(data[0], number, 1);
        // After a short line, only one line of zero bytes may follow; after a line of zero bytes,
        // nothing may.
        if (lastCount_ && (count != 0 || *lastCount_ == 0))
            throw DumpError(number, "uuencode after the line of " + std::to_string(*lastCount_) + " bytes on line " +
                                        std::to_string(shortLine_) + " that ends it: " + quoteText(data));
        // Each 3 bytes take 4 characters, rounded up: a count of 45 needs 60 characters and a
        // count of 1 needs 4.
        const std::size_t characters = (count + 2) / 3 * 4;
        if (data.size() - 1 < characters)
            throw DumpError(number, "uuencode line's length character '" + std::string(1, data[0]) + "' says " +
                                        std::to_string(count) + " bytes in " + std::to_string(characters) +
                                        " characters; the line holds " + std::to_string(data.size() - 1) +
                                        ": it is cut short (or its trailing blanks were lost)");
        // Characters past the counted ones are allowed only if they are blanks.
        if (data.size() - 1 > characters && !trim(data.substr(1 + characters)).empty())
            throw DumpError(number, "uuencode line's length character '" + std::string(1, data[0]) + "' says " +
                                        std::to_string(count) + " bytes in " + std::to_string(characters) +
                                        " characters; more follow at column " + std::to_string(characters + 2));
        bytes_.clear();
        // Each group of four 6-bit values makes 24 bits, taken high byte first until count bytes
        // are out. A count of 1 keeps only the top byte of the last group.
        for (std::size_t i = 0; i < characters; i += 4) {
            std::uint32_t group = 0;
            for (std::size_t j = 0; j < 4; ++j)
                group = group << 6 | static_cast<std::uint32_t>(value(data[1 + i + j], number, i + j + 2));
            for (int shift = 16; shift >= 0 && bytes_.size() < count; shift -= 8)
                bytes_.push_back(static_cast<std::uint8_t>(group >> shift));
        }
        track_.unaddressed(bytes_);
        ++dataLines_;
        // The first line sets the full line length. Any line shorter than it can only be the last
        // line with data.
        if (firstCount_ == 0)
            firstCount_ = count;
        if (count > firstCount_)
            throw DumpError(number, "uuencode line of " + std::to_string(count) + " bytes after lines of " +
                                        std::to_string(firstCount_) + ": every line but the last holds as many as the first");
        if (count < firstCount_ || count == 0) {
            lastCount_ = count;
            shortLine_ = number;
        }
    }

    static std::size_t value(char c, std::uint64_t number, std::size_t column)
    {
        if (c < ' ' || c > '`')
            throw DumpError(number, "not uuencode: " +
                                        (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F
                                             ? "character 0x" + byteHex(static_cast<std::uint8_t>(c))
                                             : "'" + std::string(1, c) + "'") +
                                        " at column " + std::to_string(column));
        // c - ' ' ranges from 0 to 64, and '`' (64) wraps to 0 like the space does.
        return static_cast<std::size_t>(c - ' ') & 63;
    }

    State state_ = State::Before;
    // Receives the Base64 lines between "begin-base64" and "====" and decodes them itself.
    std::unique_ptr<FormatReader> base64_;
    std::vector<std::uint8_t> bytes_;
    std::size_t firstCount_ = 0;
    std::optional<std::size_t> lastCount_; // a line shorter than the first, which only the end may follow
    std::uint64_t shortLine_ = 0;
    std::uint64_t beginLine_ = 0;
    std::uint64_t endLine_ = 0;
};

} // namespace

std::unique_ptr<FormatReader> makeUuencodeReader(ByteTrack& track) { return std::make_unique<UuencodeReader>(track); }

} // namespace hexquill::dump
