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

// The fields in their order, each from its row of the option table.
std::vector<OptionFieldDesign> makeDesigns()
{
    std::vector<OptionFieldDesign> designs;
    for (std::size_t i = 0; i < options::kOptionFieldCount; ++i) {
        const auto field = static_cast<OptionField>(i);
        const options::OptionRow& row = options::optionRow(field);
        OptionFieldDesign design{field, std::string(row.label), {}, std::string(row.hint), row.checkBox};
        for (const options::OptionChoice& choice : row.choices)
            design.choices.push_back({std::string(choice.caption), std::string(choice.value), choice.takesByte});
        if (field == OptionField::Format)
            design.choices = formatChoices();
        designs.push_back(std::move(design));
    }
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

bool hasByteBox(const OptionFieldDesign& design)
{
    return std::any_of(design.choices.begin(), design.choices.end(),
                       [](const ChoiceDesign& choice) { return choice.takesByte; });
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
