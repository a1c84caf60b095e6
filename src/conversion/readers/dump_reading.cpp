#include "conversion/readers/dump_reading.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "conversion/kernels.h"
#include "conversion/line_splitter.h"
#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_detector.h"
#include "conversion/readers/format_reader.h"

namespace hexquill {

namespace {

// The detector looks at this much of the text before it decides.
constexpr std::size_t kDetectLines = 200;
constexpr std::size_t kDetectBytes = 1u << 20;
// A line that runs on longer than this is offered to the reader in pieces.
constexpr std::size_t kLongLine = 1u << 20;

// The start of a long line up to its last blank or comma, or without one,
// up to its last '-' (between BitConverter's pairs), or without one, its
// even-length start: no word or pair cut in two.
std::string_view wholeWords(std::string_view start)
{
    const std::size_t separator = start.find_last_of(" \t,");
    if (separator != std::string_view::npos)
        return start.substr(0, separator + 1);
    const std::size_t dash = start.rfind('-');
    return dash != std::string_view::npos ? start.substr(0, dash) : start.substr(0, start.size() / 2 * 2);
}

std::string withThousands(std::uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

} // namespace

std::span<const std::string_view> dumpFormatNames()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all{"auto"};
        for (const dump::DumpFormat& format : dump::dumpFormats())
            all.push_back(format.name);
        return all;
    }();
    return names;
}

DumpError::DumpError(std::uint64_t line, const std::string& problem, DumpRemedy remedy, std::vector<std::string> formats)
    : std::runtime_error(problem), line_(line), remedy_(remedy), formats_(std::move(formats))
{
}

std::string DumpSummary::describe() const
{
    const std::uint64_t read = byteCount - filledCount;
    std::string text = "Read " + withThousands(read) + (read == 1 ? " byte" : " bytes");
    if (filledCount != 0)
        text += ", filled " + withThousands(filledCount);
    std::string details = format;
    if (firstAddress && lastAddress) {
        const std::size_t width = *lastAddress > 0xFFFFFFFFu ? 16 : 8;
        details += (details.empty() ? "" : ", ") + dump::hexAddress(*firstAddress, width) + "-" +
                   dump::hexAddress(*lastAddress, width);
    }
    if (!details.empty())
        text += " (" + details + ")";
    return text;
}

std::string DumpSummary::describePassedOver() const
{
    std::uint64_t lines = 0;
    for (const PassedOver& kind : passedOver)
        lines += kind.count;
    if (lines == 0)
        return {};
    std::string text = "passed over " + withThousands(lines) + (lines == 1 ? " line: " : " lines: ");
    for (std::size_t i = 0; i < passedOver.size(); ++i) {
        if (i != 0)
            text += ", ";
        text += passedOver[i].kind;
        if (passedOver.size() > 1)
            text += " (" + withThousands(passedOver[i].count) + ")";
    }
    return text;
}

class DumpReader::Impl {
public:
    Impl(const ReadOptions& options, ByteReceiver& out, std::function<void(const DumpWarning&)> warn)
        : options_(options), out_(out), track_(options_, out, std::move(warn))
    {
        if (options_.from != "auto") {
            const dump::DumpFormat* format = dump::findDumpFormat(options_.from);
            if (!format)
                throw DumpError(0, "unknown dump format '" + options_.from + "'");
            reader_ = format->make(track_);
        }
    }

    void feed(std::string_view chunk)
    {
        try {
            feedLines(chunk);
        } catch (...) {
            // The bytes before the line that failed still go out, as they
            // would have line by line.
            track_.flush();
            throw;
        }
    }

    DumpSummary finish()
    {
        try {
            return finishLines();
        } catch (...) {
            track_.flush();
            throw;
        }
    }

    // What the line splitter (line_splitter.h) hands on.
    void line(std::string_view text)
    {
        longLineDetected_ = false;
        ++lineNumber_;
        if (firstTextLine_ == 0 && !dump::trim(text).empty()) {
            ++textLines_;
            firstTextLine_ = lineNumber_;
        }
        if (reader_) {
            reader_->line(text, lineNumber_);
            return;
        }
        heldStarts_.push_back(held_.size());
        held_.append(text);
        if (heldStarts_.size() >= kDetectLines || held_.size() >= kDetectBytes)
            decide(false);
    }

    std::size_t leadingLines(std::string_view text)
    {
        if (!kernels().shortcuts || !reader_ || firstTextLine_ == 0)
            return 0;
        const dump::FormatReader::LinesRead read = reader_->leadingLines(text, lineNumber_ + 1);
        lineNumber_ += read.lines;
        return read.characters;
    }

    void lineRunsOn(std::string& start)
    {
        if (start.size() >= kLongLine)
            readLongLineStart(start);
    }

private:
    void feedLines(std::string_view chunk) { lines_.feed(chunk, *this); }

    DumpSummary finishLines()
    {
        lines_.finish(*this);
        if (!reader_)
            decide(true);
        if (reader_) {
            reader_->finish(lineNumber_);
            if (reader_->dataLines() == 0 && textLines_ > 0)
                throw DumpError(firstTextLine_, "no " + reader_->caption() + " lines found", DumpRemedy::DetectTheFormat);
        }
        track_.flush();
        out_.finish();
        DumpSummary summary;
        summary.format = reader_ ? reader_->caption() : std::string();
        summary.byteCount = track_.byteCount();
        summary.filledCount = track_.filledCount();
        summary.firstAddress = track_.firstAddress();
        summary.lastAddress = track_.lastAddress();
        summary.passedOver = track_.passedOver();
        return summary;
    }

    // The reader takes what it can of a long line's start, so that a hex
    // stream without line breaks is not held whole. Without a reader yet,
    // the detector looks at the lines held and this start, once a line.
    void readLongLineStart(std::string& partial)
    {
        // Blanks, and NULs, which read as blanks, carry no byte: a run of
        // nothing else is kept as one blank, so that a line of them costs
        // its length once, in time and in memory.
        if (std::all_of(partial.begin(), partial.end(), [](char c) { return dump::isBlank(c) || c == '\0'; })) {
            partial.assign(1, ' ');
            return;
        }
        if (!reader_ && !longLineDetected_) {
            longLineDetected_ = true;
            decide(false, wholeWords(partial));
        }
        if (!reader_)
            return;
        if (firstTextLine_ == 0 && !dump::trim(partial).empty()) {
            ++textLines_;
            firstTextLine_ = lineNumber_ + 1;
        }
        partial.erase(0, reader_->longLineStart(partial, lineNumber_ + 1));
    }

    // Picks the format from the lines held and, if given, the start of the
    // line that follows them.
    void decide(bool atEnd, std::optional<std::string_view> longLineStart = std::nullopt)
    {
        std::vector<dump::HeldLine> lines;
        lines.reserve(heldStarts_.size() + 1);
        const std::uint64_t firstNumber = lineNumber_ - heldStarts_.size() + 1;
        for (std::size_t i = 0; i < heldStarts_.size(); ++i) {
            const std::size_t end = i + 1 < heldStarts_.size() ? heldStarts_[i + 1] : held_.size();
            lines.push_back({std::string_view(held_).substr(heldStarts_[i], end - heldStarts_[i]), firstNumber + i});
        }
        if (longLineStart)
            lines.push_back({*longLineStart, lineNumber_ + 1});
        const dump::DumpFormat* format = dump::detectDumpFormat(lines, atEnd, options_);
        if (!format)
            return;
        if (longLineStart)
            lines.pop_back();
        reader_ = format->make(track_);
        for (const dump::HeldLine& line : lines)
            reader_->line(line.text, line.number);
        held_.clear();
        held_.shrink_to_fit();
        heldStarts_.clear();
    }

    ReadOptions options_;
    ByteReceiver& out_;
    dump::ByteTrack track_;
    std::unique_ptr<dump::FormatReader> reader_;
    LineSplitter lines_;
    bool longLineDetected_ = false; // the detector looked at the start of the line held
    std::uint64_t lineNumber_ = 0;
    std::uint64_t textLines_ = 0;
    std::uint64_t firstTextLine_ = 0;
    std::string held_;
    std::vector<std::size_t> heldStarts_;
};

DumpReader::DumpReader(const ReadOptions& options, ByteReceiver& out, std::function<void(const DumpWarning&)> warn)
    : impl_(std::make_unique<Impl>(options, out, std::move(warn)))
{
}

DumpReader::~DumpReader() = default;

void DumpReader::feed(std::string_view chunk) { impl_->feed(chunk); }

DumpSummary DumpReader::finish() { return impl_->finish(); }

DumpSummary readDump(std::string_view text, const ReadOptions& options, ByteReceiver& out,
                     std::function<void(const DumpWarning&)> warn)
{
    DumpReader reader(options, out, std::move(warn));
    reader.feed(text);
    return reader.finish();
}

} // namespace hexquill
