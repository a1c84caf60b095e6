#include "table_options/table_options.h"

#include <algorithm>
#include <optional>

#include "cli/option_values.h"
#include "conversion/writers/byte_writers.h"

namespace hexquill::options {

namespace {

std::string hexOf(std::uint8_t value)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0xF]};
}

class Reader {
public:
    explicit Reader(const OptionTexts& texts) : texts_(texts) {}

    OptionsReading read()
    {
        for (std::size_t i = 0; i < kOptionFieldCount; ++i) {
            const auto field = static_cast<OptionField>(i);
            const std::string& text = textOf(texts_, field);
            // Empty, each language lays out its own bytes per line.
            if ((field == OptionField::PerLine || field == OptionField::Length) && text.empty())
                continue;
            if (std::optional<std::string> problem = optionRow(field).read(text, result_.options))
                fail(field, std::move(*problem));
        }
        checkWithTheLanguages();
        std::stable_sort(result_.errors.begin(), result_.errors.end(),
                         [](const FieldError& a, const FieldError& b) { return a.field < b.field; });
        return std::move(result_);
    }

private:
    void fail(OptionField field, std::string problem)
    {
        result_.errors.push_back({field, std::string(optionRow(field).label) + ": " + std::move(problem)});
    }

    // The options hold for every "Any dump to ..." item, so the name must
    // suit every language (checked with each one's default bytes per line).
    // Bytes per line that some languages cannot lay out (Base64 takes
    // multiples of 3) are refused by those items when chosen, and here only
    // when no language takes them.
    void checkWithTheLanguages()
    {
        WriterOptions& writing = result_.options.writing;
        WriterOptions named = writing;
        named.perLine.reset();
        for (const ByteWriterInfo& writer : byteWriters()) {
            if (std::optional<std::string> refusal = checkWriterOptions(writer.name, named)) {
                fail(OptionField::Name, std::move(*refusal));
                writing.name = WriterOptions().name;
                break;
            }
        }
        if (!writing.perLine)
            return;
        named = writing;
        std::optional<std::string> firstRefusal;
        for (const ByteWriterInfo& writer : byteWriters()) {
            if (!writerTakes(writer.name, TakesPerLine))
                continue;
            std::optional<std::string> refusal = checkWriterOptions(writer.name, named);
            if (!refusal)
                return;
            if (!firstRefusal)
                firstRefusal = std::move(refusal);
        }
        fail(OptionField::PerLine, firstRefusal.value_or("no language lays out " + std::to_string(*writing.perLine) +
                                                         " bytes per line"));
        writing.perLine.reset();
    }

    const OptionTexts& texts_;
    OptionsReading result_;
};

} // namespace

OptionTexts textsOf(const TableOptions& options)
{
    const ReadOptions& reading = options.reading;
    const WriterOptions& writing = options.writing;
    OptionTexts texts;
    texts.format = reading.from;
    texts.name = writing.name;
    texts.perLine = writing.perLine ? std::to_string(*writing.perLine) : std::string();
    texts.hexCase = writing.hexCase == HexCase::Upper ? "upper" : "lower";
    switch (reading.gaps) {
    case GapRule::Stop: texts.gaps = "stop"; break;
    case GapRule::Join: texts.gaps = "join"; break;
    case GapRule::Fill: texts.gaps = "fill=" + hexOf(reading.gapFill); break;
    }
    texts.unreadable = reading.unreadableFill ? "fill=" + hexOf(*reading.unreadableFill) : std::string("error");
    switch (reading.endian) {
    case Endian::Auto: texts.byteOrder = "auto"; break;
    case Endian::Little: texts.byteOrder = "little"; break;
    case Endian::Big: texts.byteOrder = "big"; break;
    }
    texts.width = reading.width ? std::to_string(*reading.width) : "auto";
    texts.length = reading.length ? std::to_string(*reading.length) : std::string();
    texts.maxRepeat = sizeText(reading.maxRepeat);
    texts.tables = reading.joinTables ? "join" : "stop";
    return texts;
}

OptionsReading readOptionTexts(const OptionTexts& texts)
{
    return Reader(texts).read();
}

std::string& textOf(OptionTexts& texts, OptionField field)
{
    switch (field) {
    case OptionField::Format: return texts.format;
    case OptionField::Name: return texts.name;
    case OptionField::PerLine: return texts.perLine;
    case OptionField::HexCase: return texts.hexCase;
    case OptionField::Gaps: return texts.gaps;
    case OptionField::Unreadable: return texts.unreadable;
    case OptionField::ByteOrder: return texts.byteOrder;
    case OptionField::Width: return texts.width;
    case OptionField::Length: return texts.length;
    case OptionField::MaxRepeat: return texts.maxRepeat;
    case OptionField::Tables: return texts.tables;
    }
    return texts.format;
}

const std::string& textOf(const OptionTexts& texts, OptionField field)
{
    return textOf(const_cast<OptionTexts&>(texts), field);
}

} // namespace hexquill::options
