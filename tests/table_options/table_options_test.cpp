#include <gtest/gtest.h>

#include "table_options/table_options.h"
#include "tests/common/option_printers.h"
#include "tests/common/test_names.h"

namespace hexquill::options {
namespace {

OptionTexts defaultTexts()
{
    return {"auto", "data", "", "upper", "stop", "error", "auto", "1G"};
}

TEST(OptionTexts, TheDefaultsAreTheConvertersDefaults)
{
    EXPECT_EQ(textsOf(TableOptions{}), defaultTexts());
    const OptionsReading reading = readOptionTexts(defaultTexts());
    EXPECT_TRUE(reading.errors.empty());
    EXPECT_EQ(textsOf(reading.options), defaultTexts());
}

// Texts that read, and the options they give back as texts (the byte of a
// fill in upper case).
struct GoodCase {
    OptionTexts texts;
    OptionTexts readBack;
};

void PrintTo(const GoodCase& c, std::ostream* os) { PrintTo(c.texts, os); }

class GoodTexts : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodTexts, ReadWithoutErrorAndGiveTheSameTextsBack)
{
    const OptionsReading reading = readOptionTexts(GetParam().texts);
    EXPECT_TRUE(reading.errors.empty()) << reading.errors.front().message;
    EXPECT_EQ(textsOf(reading.options), GetParam().readBack);
}

const GoodCase kGoodCases[] = {
    {{"xxd", "table_1", "8", "lower", "join", "fill=00", "auto", "1G"}, {"xxd", "table_1", "8", "lower", "join", "fill=00", "auto", "1G"}},
    {{"windbg", "_x", "1", "upper", "fill=cc", "fill=ff", "big", "4096"},
     {"windbg", "_x", "1", "upper", "fill=CC", "fill=FF", "big", "4K"}},
    // The converter's bytes: one digit, and 0x before them.
    {{"od", "x", "65536", "upper", "fill=c", "fill=0x7", "little", "16g"},
     {"od", "x", "65536", "upper", "fill=0C", "fill=07", "little", "16G"}},
    {{"gdb", "Bytes", "32", "upper", "fill=00", "error", "auto", "100"},
     {"gdb", "Bytes", "32", "upper", "fill=00", "error", "auto", "100"}},
    {{"hex", "data", "", "lower", "stop", "fill=7F", "auto", "1G"}, {"hex", "data", "", "lower", "stop", "fill=7F", "auto", "1G"}},
    {{"hex", "data", "", "upper", "stop", "error", "auto", "1G", "join"}, {"hex", "data", "", "upper", "stop", "error", "auto", "1G", "join"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, GoodTexts, testing::ValuesIn(kGoodCases),
                         [](const auto& info) { return test::rowName(info.param.texts.format, info.index); });

TEST(OptionTexts, ReadIntoTheEngineOptions)
{
    const OptionsReading reading =
        readOptionTexts({"xxd", "blob", "12", "lower", "fill=AB", "fill=3c", "big", "3m", "join", "16", "1k"});
    ASSERT_TRUE(reading.errors.empty());
    const TableOptions& options = reading.options;
    EXPECT_EQ(options.reading.from, "xxd");
    EXPECT_EQ(options.reading.gaps, GapRule::Fill);
    EXPECT_EQ(options.reading.gapFill, 0xAB);
    EXPECT_EQ(options.reading.unreadableFill, std::optional<std::uint8_t>(0x3C));
    EXPECT_EQ(options.writing.name, "blob");
    EXPECT_EQ(options.writing.perLine, std::optional<std::size_t>(12));
    EXPECT_EQ(options.writing.hexCase, HexCase::Lower);
    EXPECT_EQ(options.reading.endian, Endian::Big);
    EXPECT_EQ(options.reading.maxRepeat, 3u << 20);
    EXPECT_TRUE(options.reading.joinTables);
    EXPECT_EQ(options.reading.width, std::optional<unsigned>(16));
    EXPECT_EQ(options.reading.length, std::optional<std::uint64_t>(1024));
}

// One field wrong: that field's error, with the text quoted, and the default
// kept for it while the other fields read.
struct BadCase {
    OptionField field;
    std::string text;
    std::string messagePart;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class BadTexts : public testing::TestWithParam<BadCase> {};

TEST_P(BadTexts, NameTheFieldAndKeepItsDefault)
{
    OptionTexts texts{"xxd", "blob", "12", "lower", "join", "fill=00", "big", "1G"};
    textOf(texts, GetParam().field) = GetParam().text;
    const OptionsReading reading = readOptionTexts(texts);
    ASSERT_EQ(reading.errors.size(), 1u);
    EXPECT_EQ(reading.errors[0].field, GetParam().field);
    EXPECT_NE(reading.errors[0].message.find(GetParam().messagePart), std::string::npos) << reading.errors[0].message;

    OptionTexts expected{"xxd", "blob", "12", "lower", "join", "fill=00", "big", "1G"};
    textOf(expected, GetParam().field) = textOf(defaultTexts(), GetParam().field);
    EXPECT_EQ(textsOf(reading.options), expected);
}

const BadCase kBadCases[] = {
    {OptionField::Format, "xxdd", "'xxdd'"},
    {OptionField::Format, "", "''"},
    {OptionField::Format, "Auto", "'Auto'"},
    {OptionField::Name, "9x", "'9x'"},
    {OptionField::Name, "my table", "'my table'"},
    {OptionField::Name, "", "empty"},
    {OptionField::PerLine, "0", "'0'"},
    {OptionField::PerLine, "-4", "'-4'"},
    {OptionField::PerLine, "8x", "'8x'"},
    {OptionField::PerLine, " 8", "' 8'"},
    {OptionField::PerLine, "99999999999999999999999", "'99999999999999999999999'"},
    {OptionField::PerLine, "9223372036854775807", "1 to 65536"},
    {OptionField::HexCase, "Upper", "'Upper'"},
    {OptionField::Gaps, "fill", "'fill'"},
    {OptionField::Gaps, "fill=", "no byte to fill with"},
    {OptionField::Gaps, "fill=GG", "'GG'"},
    {OptionField::Gaps, "fill=+1", "'+1'"},
    {OptionField::Gaps, "fill= 1", "' 1'"},
    {OptionField::Gaps, "fill=100", "not a byte in hex: '100'"},
    {OptionField::Gaps, "fill=0x", "'0x'"},
    {OptionField::Gaps, "skip", "'skip'"},
    {OptionField::Unreadable, "fill=x", "'x'"},
    {OptionField::Unreadable, "fill=0x100", "'0x100'"},
    {OptionField::Unreadable, "zero", "'zero'"},
    {OptionField::Unreadable, "stop", "'stop'"},
    {OptionField::ByteOrder, "middle", "'middle'"},
    {OptionField::ByteOrder, "Big", "'Big'"},
    {OptionField::MaxRepeat, "", "''"},
    {OptionField::MaxRepeat, "1T", "'1T'"},
    {OptionField::MaxRepeat, "-1", "'-1'"},
    {OptionField::MaxRepeat, "1 G", "'1 G'"},
    {OptionField::MaxRepeat, "18446744073709551616", "'18446744073709551616'"},
    {OptionField::MaxRepeat, "17179869184G", "'17179869184G'"},
    {OptionField::Width, "24", "'24'"},
    {OptionField::Width, "", "''"},
    {OptionField::Width, "32 bits", "'32 bits'"},
    {OptionField::Length, "5 bytes", "'5 bytes'"},
    {OptionField::Length, "-1", "'-1'"},
    {OptionField::Tables, "yes", "'yes'"},
    {OptionField::Tables, "", "''"},
};

INSTANTIATE_TEST_SUITE_P(Texts, BadTexts, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return test::rowName(info.param.text, info.index); });

TEST(OptionTexts, EveryWrongFieldIsListedInFieldOrder)
{
    const OptionsReading reading =
        readOptionTexts({"nope", "1a", "0", "mixed", "wait", "ignore", "sideways", "1G", "sometimes"});
    std::vector<OptionField> fields;
    for (const FieldError& error : reading.errors)
        fields.push_back(error.field);
    const std::vector<OptionField> expected{OptionField::Format,     OptionField::Name, OptionField::PerLine,
                                            OptionField::HexCase,    OptionField::Gaps, OptionField::Unreadable,
                                            OptionField::ByteOrder,  OptionField::Tables};
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(textsOf(reading.options), defaultTexts());
}

// The messages speak of the fields as the dialog shows them: never of the
// converter's options, which the dialog does not show.
TEST(OptionTexts, SpeakOfTheFieldsNotOfTheConvertersOptions)
{
    const OptionsReading reading = readOptionTexts({"nope", "data", "0", "Upper", "fill=ZZ", "fill=xy", "up", "1G"});
    const std::vector<FieldError> expected{
        {OptionField::Format, "Input format: unknown dump format 'nope'"},
        {OptionField::PerLine, "Bytes per line: not a count of bytes: '0' (a whole number, 1 or more)"},
        {OptionField::HexCase, "Hex digits: unknown case 'Upper' (upper or lower)"},
        {OptionField::Gaps,
         "Gaps in the addresses: not a byte in hex: 'ZZ' (one or two hex digits, 0x before them or not)"},
        {OptionField::Unreadable,
         "Unreadable bytes (?\?): not a byte in hex: 'xy' (one or two hex digits, 0x before them or not)"},
        {OptionField::ByteOrder, "Byte order: unknown byte order 'up' (auto, little or big)"},
    };
    EXPECT_EQ(reading.errors, expected);
    // Whatever the field, a refusal names the field by its label and no option of the converter.
    for (const OptionTexts& texts : {OptionTexts{"xxd", "9x", "100000000", "lower", "fill=", "fill=", "big", "1G"},
                                     OptionTexts{"xxd", "int", "0x10", "lower", "fill=123", "fill=0x412", "big", "1G"}})
        for (const FieldError& error : readOptionTexts(texts).errors) {
            EXPECT_EQ(error.message.find("--"), std::string::npos) << error.message;
            EXPECT_TRUE(error.message.starts_with(std::string(optionRow(error.field).label) + ": ")) << error.message;
        }
}

// A "Fill with" byte takes what the converter's --fill takes: 0x before the
// digits, one digit or two; three digits are refused, never cut short.
TEST(OptionTexts, FillBytesReadAsTheConverterReadsThem)
{
    const std::pair<const char*, std::optional<std::uint8_t>> cases[] = {
        {"0x41", 0x41}, {"0X41", 0x41}, {"41", 0x41}, {"7", 0x07}, {"ff", 0xFF},
        {"123", std::nullopt}, {"0x412", std::nullopt}, {"0x", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [byte, value] : cases) {
        SCOPED_TRACE(byte);
        const OptionsReading reading =
            readOptionTexts({"xxd", "data", "", "lower", std::string("fill=") + byte, std::string("fill=") + byte, "big", "1G"});
        EXPECT_EQ(reading.errors.empty(), value.has_value());
        if (value) {
            EXPECT_EQ(reading.options.reading.gapFill, *value);
            EXPECT_EQ(reading.options.reading.unreadableFill, value);
        }
    }
}

} // namespace
} // namespace hexquill::options
