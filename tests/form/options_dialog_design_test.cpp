/*
 * Checks the options dialog's design against the options reader. The tests cover the field order
 * and unique label mnemonics, the format list built from the dump readers' names, and the round
 * trip between an option's text and a dialog choice. choiceStateOf splits an option text into a
 * choice index and the byte text after "=", and textOfChoice joins them back. Texts a field does
 * not recognise fall back to its first choice.
 */
#include <gtest/gtest.h>

#include <set>

#include "form/options_dialog_design.h"
#include "form/window_rules.h"
#include "tests/common/option_printers.h"
#include "tests/common/test_names.h"

namespace hexquill::form {
namespace {

using options::OptionField;
using options::OptionTexts;
using options::TableOptions;

TEST(OptionsDialogDesign, ShowsTheFieldsInOrderWithTheirOwnMnemonics)
{
    std::vector<OptionField> fields;
    std::set<char> keys;
    for (const OptionFieldDesign& design : optionFieldDesigns()) {
        fields.push_back(design.field);
        // mnemonicOf gives '\0' when a label marks nothing, so each label must mark one key and no
        // two may share it.
        const char key = mnemonicOf(design.label);
        EXPECT_NE(key, '\0') << design.label;
        EXPECT_TRUE(keys.insert(key).second) << design.label;
    }
    const std::vector<OptionField> expected{OptionField::Format,     OptionField::Name, OptionField::PerLine,
                                            OptionField::HexCase,    OptionField::Gaps, OptionField::Unreadable,
                                            OptionField::ByteOrder,  OptionField::Width, OptionField::Length,
                                            OptionField::MaxRepeat, OptionField::Tables};
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(optionFieldDesign(OptionField::Format).label, "&Input format");
    EXPECT_EQ(optionFieldDesign(OptionField::Unreadable).label, "&Unreadable bytes (?\?)");
}

TEST(OptionsDialogDesign, TheFormatListIsAutoAndEveryReader)
{
    const OptionFieldDesign& format = optionFieldDesign(OptionField::Format);
    const std::span<const std::string_view> names = hexquill::dumpFormatNames();
    // The list and the reader names line up index by index, so choice 0, captioned Auto, carries
    // the first reader name.
    ASSERT_EQ(format.choices.size(), names.size());
    EXPECT_EQ(format.choices[0].caption, "Auto");
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(format.choices[i].value, names[i]);
}

// Every choice the dialog offers reads as the option it names.
TEST(OptionsDialogDesign, EveryChoiceReadsWithoutError)
{
    for (const OptionFieldDesign& design : optionFieldDesigns()) {
        for (std::size_t i = 0; i < design.choices.size(); ++i) {
            // Starting from the default options means only the field under test differs from a
            // text that reads cleanly.
            OptionTexts texts = options::textsOf(TableOptions{});
            // "A5" is the byte text for choices that take one; choices without a byte must still
            // read cleanly with it passed.
            options::textOf(texts, design.field) = textOfChoice(design, {i, "A5"});
            const options::OptionsReading reading = options::readOptionTexts(texts);
            EXPECT_TRUE(reading.errors.empty()) << design.label << " " << design.choices[i].caption;
            // Writing the read options back must give the same text, so reading loses nothing.
            EXPECT_EQ(options::textOf(options::textsOf(reading.options), design.field),
                      options::textOf(texts, design.field));
        }
    }
}

struct ChoiceCase {
    OptionField field;
    std::string text;
    std::size_t choice;
    std::string byteText;
    std::string textBack;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class ChoiceStates : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceStates, SplitTheTextIntoChoiceAndByte)
{
    const OptionFieldDesign& design = optionFieldDesign(GetParam().field);
    const ChoiceState state = choiceStateOf(design, GetParam().text);
    EXPECT_EQ(state.choice, GetParam().choice);
    EXPECT_EQ(state.byteText, GetParam().byteText);
    EXPECT_EQ(textOfChoice(design, state), GetParam().textBack);
}

// Texts the dialog cannot offer fall back to choice 0, and their text back is that choice's.
// "fill" lacks its "=", "join=00" gives join a byte, and "loud" is no hex case. "fill=" keeps the
// fill choice with an empty byte.
const ChoiceCase kChoiceCases[] = {
    {OptionField::Gaps, "stop", 0, "", "stop"},
    {OptionField::Gaps, "join", 1, "", "join"},
    {OptionField::Gaps, "fill=CC", 2, "CC", "fill=CC"},
    {OptionField::Gaps, "fill=", 2, "", "fill="},
    {OptionField::Gaps, "fill", 0, "", "stop"},
    {OptionField::Gaps, "join=00", 0, "", "stop"},
    {OptionField::Unreadable, "error", 0, "", "error"},
    {OptionField::Unreadable, "fill=00", 1, "00", "fill=00"},
    {OptionField::HexCase, "lower", 1, "", "lower"},
    {OptionField::HexCase, "loud", 0, "", "upper"},
    {OptionField::Format, "auto", 0, "", "auto"},
};

INSTANTIATE_TEST_SUITE_P(Texts, ChoiceStates, testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return test::testName(info.param.text); });

} // namespace
} // namespace hexquill::form
