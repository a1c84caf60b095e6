#include "table_options/table_options.h"

#include <algorithm>
#include <optional>

#include "cli/option_values.h"
#include "cli/quote.h"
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
        readFormat();
        readPerLine();
        readHexCase();
        readName();
        readGaps();
        readUnreadable();
        readByteOrder();
        readMaxRepeat();
        readTables();
        std::stable_sort(result_.errors.begin(), result_.errors.end(),
                         [](const FieldError& a, const FieldError& b) { return a.field < b.field; });
        return std::move(result_);
    }

private:
    void fail(OptionField field, std::string message) { result_.errors.push_back({field, std::move(message)}); }

    void readFormat()
    {
        const std::span<const std::string_view> names = dumpFormatNames();
        if (std::find(names.begin(), names.end(), texts_.format) != names.end())
            result_.options.reading.from = texts_.format;
        else
            fail(OptionField::Format, "unknown dump format " + quoteName(texts_.format));
    }

    void readPerLine()
    {
        const std::string_view text = texts_.perLine;
        if (text.empty())
            return;
        perLine_ = perLineFromText(text);
        if (!perLine_)
            fail(OptionField::PerLine, "not a count of bytes: " + quoteName(text) + " (a whole number, 1 or more)");
    }

    void readHexCase()
    {
        if (const std::optional<HexCase> hexCase = hexCaseFromName(texts_.hexCase))
            result_.options.writing.hexCase = *hexCase;
        else
            fail(OptionField::HexCase, "unknown case " + quoteName(texts_.hexCase) + " (upper or lower)");
    }

    // The options hold for every "Any dump to ..." item, so the name must
    // suit every language (checked with each one's default bytes per line).
    // Bytes per line that some languages cannot lay out (Base64 takes
    // multiples of 3) are refused by those items when chosen, and here only
    // when no language takes them.
    void readName()
    {
        WriterOptions named = result_.options.writing;
        named.name = texts_.name;
        for (const ByteWriterInfo& writer : byteWriters()) {
            if (std::optional<std::string> refusal = checkWriterOptions(writer.name, named)) {
                fail(OptionField::Name, std::move(*refusal));
                named.name = result_.options.writing.name;
                break;
            }
        }
        result_.options.writing.name = named.name;
        if (!perLine_)
            return;
        named.perLine = perLine_;
        std::optional<std::string> firstRefusal;
        for (const ByteWriterInfo& writer : byteWriters()) {
            if (!writerTakes(writer.name, TakesPerLine))
                continue;
            std::optional<std::string> refusal = checkWriterOptions(writer.name, named);
            if (!refusal) {
                result_.options.writing.perLine = perLine_;
                return;
            }
            if (!firstRefusal)
                firstRefusal = std::move(refusal);
        }
        fail(OptionField::PerLine, firstRefusal.value_or("no language lays out " + std::to_string(*perLine_) +
                                                         " bytes per line"));
    }

    // The byte after "fill=", as the "Fill with" box holds it.
    std::optional<std::uint8_t> readFill(OptionField field, std::string_view byte)
    {
        const std::optional<std::uint8_t> value = byteFromHex(byte);
        if (!value)
            fail(field, byte.empty() ? std::string("no byte to fill with (one or two hex digits, 0x before them or not)")
                                     : "not a byte in hex: " + quoteName(byte) +
                                           " (one or two hex digits, 0x before them or not)");
        return value;
    }

    void readGaps()
    {
        const std::string_view text = texts_.gaps;
        ReadOptions& reading = result_.options.reading;
        if (text == "stop") {
            reading.gaps = GapRule::Stop;
        } else if (text == "join") {
            reading.gaps = GapRule::Join;
        } else if (text.starts_with("fill=")) {
            if (const std::optional<std::uint8_t> fill = readFill(OptionField::Gaps, text.substr(5))) {
                reading.gaps = GapRule::Fill;
                reading.gapFill = *fill;
            }
        } else {
            fail(OptionField::Gaps, "unknown gap rule " + quoteName(text) + " (stop, join or fill=XX)");
        }
    }

    void readUnreadable()
    {
        const std::string_view text = texts_.unreadable;
        if (text == "error") {
            result_.options.reading.unreadableFill.reset();
        } else if (text.starts_with("fill=")) {
            if (const std::optional<std::uint8_t> value = readFill(OptionField::Unreadable, text.substr(5)))
                result_.options.reading.unreadableFill = *value;
        } else {
            fail(OptionField::Unreadable,
                 "unknown rule for unreadable bytes " + quoteName(text) + " (error or fill=XX)");
        }
    }

    void readByteOrder()
    {
        const std::string_view text = texts_.byteOrder;
        Endian& endian = result_.options.reading.endian;
        if (text == "auto")
            endian = Endian::Auto;
        else if (text == "little")
            endian = Endian::Little;
        else if (text == "big")
            endian = Endian::Big;
        else
            fail(OptionField::ByteOrder, "unknown byte order " + quoteName(text) + " (auto, little or big)");
    }

    void readMaxRepeat()
    {
        if (const std::optional<std::uint64_t> size = sizeFromText(texts_.maxRepeat))
            result_.options.reading.maxRepeat = *size;
        else
            fail(OptionField::MaxRepeat, "invalid size " + quoteName(texts_.maxRepeat) +
                                             " (a count of bytes, K, M or G after it for KiB, MiB, GiB)");
    }

    void readTables()
    {
        const std::string_view text = texts_.tables;
        if (text == "stop" || text == "join")
            result_.options.reading.joinTables = text == "join";
        else
            fail(OptionField::Tables, "unknown rule for several tables " + quoteName(text) + " (stop or join)");
    }

    const OptionTexts& texts_;
    OptionsReading result_;
    std::optional<std::size_t> perLine_;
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
