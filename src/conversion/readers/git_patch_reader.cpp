// git's binary patches (git diff --binary, git format-patch --binary): after
// the diff's header lines, "GIT binary patch", "literal N" and lines of
// Base85 whose first character counts their bytes ('A'-'Z' 1 to 26, 'a'-'z'
// 27 to 52), a blank line, then the same for the file before the change. The
// lines carry the file deflated by zlib: it is read when it inflates to N
// bytes with its sum agreeing. The hunk for the file before is checked the
// same way and not written.
#include <string>
#include <vector>

#include "conversion/readers/base85_digits.h"
#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"
#include "conversion/readers/zlib_inflate.h"

namespace hexquill::dump {

namespace {

// The lines of a git diff header that may come before "GIT binary patch". They are passed over,
// and any other non-blank line before it means the text is not a patch.
constexpr std::string_view kHeaderLines[] = {
    "diff --git ",   "index ",        "new file mode ", "deleted file mode ", "old mode ",           "new mode ",
    "similarity index ", "rename from ", "rename to ",  "copy from ",         "dissimilarity index ", "copy to ",
};

// Removes trailing blanks and a '\r' so that CRLF text matches the exact strings compared in
// line().
std::string_view trimEnd(std::string_view text)
{
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Walks a patch through State: Header until "GIT binary patch", Forward until "literal N", then
// Data until a blank line, which inflates the hunk. The reverse hunk repeats the same steps and
// ends in Done. Only the forward hunk's bytes reach the track.
class GitPatchReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    void line(std::string_view text, std::uint64_t number) override
    {
        text = trimEnd(text);
        switch (state_) {
        case State::Header:
            if (text == "GIT binary patch") {
                track_.passOver(number, "git diff header lines");
                state_ = State::Forward;
                // No other format writes this line, so it alone gives the reading weight with the
                // detector even before any data.
                ++dataLines_; // the line no other format writes: its reading is the text's
            } else if (!text.empty()) {
                for (const std::string_view start : kHeaderLines)
                    if (text.starts_with(start)) {
                        track_.passOver(number, "git diff header lines");
                        return;
                    }
                throw DumpError(number, "not a git binary patch: " + quoteText(text));
            }
            return;
        // Blank lines before a "literal" or "delta" line are skipped. Any other line must be one
        // of those two.
        case State::Forward:
        case State::Reverse:
            if (!text.empty())
                hunk(text, number);
            return;
        // A blank line ends the hunk's Base85 lines and triggers the inflate check.
        case State::Data:
            if (text.empty())
                endHunk();
            else
                dataLine(text, number);
            return;
        case State::Done:
            if (!text.empty())
                throw DumpError(number, (text.starts_with("diff --git ") ? "a second file's patch (one is read at a time): "
                                                                          : "text after the git binary patch: ") +
                                            quoteText(text));
            return;
        }
    }

    void finish(std::uint64_t lastLine) override
    {
        // The text may end right after the last data line, with no blank line, so the open hunk is
        // checked here. A patch with only its forward hunk ends in Reverse, which is accepted.
        if (state_ == State::Data)
            endHunk();
        if (state_ == State::Header || state_ == State::Forward)
            throw DumpError(lastLine, state_ == State::Header ? "no \"GIT binary patch\" line: not a git binary patch"
                                                              : "\"GIT binary patch\" with no \"literal\" line after it");
        FormatReader::finish(lastLine);
    }

    std::string caption() const override { return "git binary patch"; }

private:
    enum class State { Header, Forward, Data, Reverse, Done };

    // "literal N" or "delta N": the bytes inflated; a delta needs the file it
    // changes, which the patch does not hold.
    void hunk(std::string_view text, std::uint64_t number)
    {
        // The number after "literal " or "delta " must be decimal. A line that is neither gives an
        // empty number and ends up in the error below.
        const bool literal = text.starts_with("literal ");
        const std::string_view size = literal ? text.substr(8) : text.starts_with("delta ") ? text.substr(6) : "";
        const std::optional<std::uint64_t> value = numberInBase(size, 10);
        if (!value)
            throw DumpError(number, "expected \"literal N\" or \"delta N\" of the git binary patch, found " + quoteText(text));
        // A delta is refused only for the forward hunk. In the reverse hunk it is inflated and
        // checked like a literal, and never written.
        if (!literal && state_ == State::Forward)
            throw DumpError(number, "the git binary patch holds a delta against the file before the change, not the "
                                    "file's bytes: make the patch against no file (git diff --binary of a new file)");
        reverse_ = state_ == State::Reverse;
        state_ = State::Data;
        size_ = *value;
        hunkLine_ = number;
        deflated_.clear();
    }

    void dataLine(std::string_view text, std::uint64_t number)
    {
        const char lead = text[0];
        // The lead character counts the bytes of the line: 'A' is 1, 'Z' is 26, 'a' is 27 and 'z'
        // is 52. dataLine is called only for non-blank lines, so text[0] exists.
        const std::size_t count = lead >= 'A' && lead <= 'Z' ? static_cast<std::size_t>(lead - 'A' + 1)
                                  : lead >= 'a' && lead <= 'z' ? static_cast<std::size_t>(lead - 'a' + 27)
                                                               : 0;
        if (count == 0)
            throw DumpError(number, "a line of a git binary patch starts with its length, 'A' to 'Z' or 'a' to 'z'; "
                                    "found " + quoteText(text));
        // Every 4 bytes or part of 4 take 5 characters. For example, 'z' (52 bytes) needs 13
        // groups, or 65 characters, and 'A' (1 byte) needs 5.
        const std::size_t characters = (count + 3) / 4 * 5;
        if (text.size() - 1 != characters)
            throw DumpError(number, "the length character '" + std::string(1, lead) + "' says " + std::to_string(count) +
                                        " bytes in " + std::to_string(characters) + " characters; the line holds " +
                                        std::to_string(text.size() - 1) + ": it is cut short or not a git binary patch");
        for (std::size_t i = 1; i < text.size(); i += 5) {
            std::uint64_t group = 0;
            for (std::size_t j = i; j < i + 5; ++j) {
                const int digit = kBase85Digits[static_cast<unsigned char>(text[j])];
                if (digit < 0)
                    throw DumpError(number, "not git's Base85: " + quoteText(text.substr(j, 1)) + " at column " +
                                                std::to_string(j + 1));
                // Each group is a big-endian base-85 number of 5 digits.
                group = group * 85 + static_cast<std::uint64_t>(digit);
            }
            // Five base-85 digits can reach 85^5-1, which is above 2^32-1, so a larger group
            // cannot be git's.
            if (group > 0xFFFFFFFFu)
                throw DumpError(number, "the group of 5 characters at column " + std::to_string(i + 1) +
                                            " stands for more than 32 bits: it is not git's Base85");
            // Bytes go out most significant first, and the loop stops once this line's count is
            // reached. For example, an 'A' line takes only the top byte of its single group.
            // deflatedBefore_ is the buffer size when the line began.
            for (int shift = 24; shift >= 0 && deflated_.size() < deflatedBefore_ + count; shift -= 8)
                deflated_.push_back(static_cast<std::uint8_t>(group >> shift));
        }
        deflatedBefore_ = deflated_.size();
        lastLine_ = number;
        ++dataLines_;
    }

    void endHunk()
    {
        // inflateZlib returns an empty string when the data inflates to size_ bytes with its
        // checksum agreeing. Otherwise it returns what failed, and the error names the hunk's data
        // lines.
        const std::string problem = inflateZlib(deflated_, size_, bytes_);
        if (!problem.empty())
            throw DumpError(hunkLine_, "the data of \"literal " + std::to_string(size_) + "\" on lines " +
                                           std::to_string(hunkLine_ + 1) + "-" + std::to_string(lastLine_) +
                                           " does not inflate to its bytes (" + problem +
                                           "): a line is lost or changed");
        if (!reverse_)
            track_.unaddressed(bytes_);
        // Ending the forward hunk leads to the reverse one. Ending the reverse hunk leads to Done,
        // which allows no further text.
        state_ = reverse_ ? State::Done : State::Reverse;
        deflated_.clear();
        deflatedBefore_ = 0;
    }

    State state_ = State::Header;
    bool reverse_ = false;
    std::uint64_t size_ = 0;
    std::uint64_t hunkLine_ = 0;
    std::uint64_t lastLine_ = 0;
    std::size_t deflatedBefore_ = 0;
    std::vector<std::uint8_t> deflated_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace

std::unique_ptr<FormatReader> makeGitPatchReader(ByteTrack& track) { return std::make_unique<GitPatchReader>(track); }

} // namespace hexquill::dump
