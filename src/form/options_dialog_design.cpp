#include "form/options_dialog_design.h"

#include <algorithm>
#include <stdexcept>

#include "conversion/readers/dump_reading.h"
#include "form/window_rules.h"

namespace hexquill::form {

using options::OptionField;

namespace {

std::vector<ChoiceDesign> formatChoices()
{
    std::vector<ChoiceDesign> choices;
    for (const std::string_view name : dumpFormatNames())
        choices.push_back({name == "auto" ? std::string("Auto") : std::string(name), std::string(name)});
    return choices;
}

std::vector<OptionFieldDesign> makeDesigns()
{
    std::vector<OptionFieldDesign> designs{
        {OptionField::Format, "Input format", formatChoices(), "Auto finds the format in the text"},
        {OptionField::Name, "Table name", {}, ""},
        {OptionField::PerLine, "Bytes per line", {}, "empty: each language's own"},
        {OptionField::HexCase, "Hex digits", {{"Upper case", "upper"}, {"Lower case", "lower"}}, ""},
        {OptionField::Gaps, "Gaps in the addresses", {{"Stop", "stop"}, {"Join", "join"}, {"Fill with", "fill", true}},
         "Fill with: a byte in hex, 41 or 0x41"},
        {OptionField::Unreadable, "Unreadable bytes (?\?)", {{"Error", "error"}, {"Fill with", "fill", true}},
         "Fill with: a byte in hex, 41 or 0x41"},
        {OptionField::ByteOrder, "Byte order", {{"Auto", "auto"}, {"Little-endian", "little"}, {"Big-endian", "big"}},
         "of values wider than a byte"},
        {OptionField::MaxRepeat, "Largest repeat", {}, "bytes a '*' or a filled gap may stand for (K, M, G)"},
        {OptionField::Tables, "Several tables", {{"Stop at the second", "stop"}, {"Read one after the other", "join"}},
         "in one text", true},
    };
    std::vector<std::string> labels;
    for (const OptionFieldDesign& design : designs)
        labels.push_back(design.label);
    labels = withAutomaticMnemonics(labels);
    for (std::size_t i = 0; i < designs.size(); ++i)
        designs[i].label = labels[i];
    return designs;
}

} // namespace

std::span<const OptionFieldDesign> optionFieldDesigns()
{
    static const std::vector<OptionFieldDesign> designs = makeDesigns();
    return designs;
}

const OptionFieldDesign& optionFieldDesign(OptionField field)
{
    for (const OptionFieldDesign& design : optionFieldDesigns())
        if (design.field == field)
            return design;
    throw std::out_of_range("no such option field");
}

ChoiceState choiceStateOf(const OptionFieldDesign& design, std::string_view text)
{
    const std::size_t equals = text.find('=');
    const std::string_view value = text.substr(0, equals);
    const auto& choices = design.choices;
    const auto found = std::find_if(choices.begin(), choices.end(), [&](const ChoiceDesign& choice) {
        return choice.value == value && choice.takesByte == (equals != std::string_view::npos);
    });
    ChoiceState state;
    if (found == choices.end())
        return state;
    state.choice = static_cast<std::size_t>(found - choices.begin());
    if (found->takesByte)
        state.byteText = text.substr(equals + 1);
    return state;
}

std::string textOfChoice(const OptionFieldDesign& design, const ChoiceState& state)
{
    const ChoiceDesign& choice = design.choices.at(state.choice);
    if (choice.takesByte)
        return choice.value + "=" + state.byteText;
    return choice.value;
}

} // namespace hexquill::form
