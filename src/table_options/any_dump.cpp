#include "table_options/any_dump.h"

#include <memory>

#include "conversion/utf8_text.h"
#include "conversion/writers/byte_writers.h"

namespace hexquill::options {

namespace {

// Collects a table and stops it once it passes the capacity, so that a table
// too large for the page is never built whole.
class CappedSink : public ByteSink {
public:
    explicit CappedSink(std::size_t capacity) : capacity_(capacity) {}

    void write(std::string_view bytes) override
    {
        if (bytes.size() > capacity_ - text.size())
            throw TableTooLarge();
        text += bytes;
    }

    std::string text;

private:
    std::size_t capacity_;
};

struct Warnings {
    std::vector<DumpWarning> list;
    std::function<void(const DumpWarning&)> collector()
    {
        return [this](const DumpWarning& warning) { list.push_back(warning); };
    }
};

} // namespace

TableTooLarge::TableTooLarge() : std::runtime_error("The table does not fit the output page") {}

AnyDumpTable anyDumpTable(std::string_view text, const TableOptions& options, std::string_view writer,
                          std::size_t capacity)
{
    if (std::optional<std::string> refusal = checkWriterOptions(writer, options.writing))
        throw OptionsRefused(*refusal);
    CappedSink sink(capacity);
    const std::unique_ptr<ByteReceiver> table = makeByteWriter(writer, options.writing, sink);
    if (!table)
        throw OptionsRefused("no table is written as " + std::string(writer));
    Warnings warnings;
    DumpSummary summary = readDump(text, options.reading, *table, warnings.collector());
    return {std::move(sink.text), std::move(summary), std::move(warnings.list)};
}

DumpBytes dumpBytes(std::string_view text, const TableOptions& options)
{
    ByteCollector collector;
    Warnings warnings;
    DumpSummary summary = readDump(text, options.reading, collector, warnings.collector());
    return {std::move(collector.bytes), std::move(summary), std::move(warnings.list)};
}

std::string readingStatus(const DumpSummary& summary, const std::vector<DumpWarning>& warnings)
{
    std::string status = summary.describe();
    std::uint64_t passedLines = 0;
    for (const PassedOver& passed : summary.passedOver)
        passedLines += passed.count;
    if (passedLines != 0) {
        status += "; passed over ";
        appendDecimal(status, static_cast<long long>(passedLines));
        status += passedLines == 1 ? " line: " : " lines: ";
        for (std::size_t i = 0; i < summary.passedOver.size(); ++i) {
            const PassedOver& passed = summary.passedOver[i];
            status += (i == 0 ? "" : ", ") + passed.kind;
            if (summary.passedOver.size() > 1) {
                status += " (";
                appendDecimal(status, static_cast<long long>(passed.count));
                status += ")";
            }
        }
    }
    if (warnings.empty())
        return status;
    const DumpWarning& first = warnings.front();
    status += "; ";
    if (warnings.size() == 1) {
        status += "a warning";
    } else {
        appendDecimal(status, static_cast<long long>(warnings.size()));
        status += " warnings, the first";
    }
    if (first.line != 0) {
        status += " on line ";
        appendDecimal(status, static_cast<long long>(first.line));
    }
    status += ": " + first.message;
    return status;
}

std::string dumpErrorText(const DumpError& error)
{
    if (error.line() == 0)
        return error.what();
    std::string text = "Line ";
    appendDecimal(text, static_cast<long long>(error.line()));
    return text + ": " + error.what();
}

} // namespace hexquill::options
