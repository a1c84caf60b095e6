#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table_options/table_options.h"

// The "Table options" dialog as data: its fields in order, each a label and
// either a text box or a list of choices, where a "fill" choice comes with a
// text box for its byte. Both windows build the dialog from this and read it
// back through OptionTexts, so the two show the same fields, order and checks.
namespace hexquill::form {

inline constexpr std::string_view kOptionsDialogTitle = "Table options";

struct ChoiceDesign {
    std::string caption; // what the list shows
    std::string value;   // the field's text, or its part before "=XX" when takesByte
    bool takesByte = false;
};

struct OptionFieldDesign {
    options::OptionField field;
    std::string label;                // with its "&" mnemonic
    std::vector<ChoiceDesign> choices; // empty: a text box
    std::string hint;                  // shown beside the box, may be empty
    bool checkBox = false;             // two choices shown as a check box: off the first, on the second,
                                       // whose caption the box shows
};

std::span<const OptionFieldDesign> optionFieldDesigns();
// Whether the field has a "fill" choice, and with it a box for the byte.
bool hasByteBox(const OptionFieldDesign& design);
const OptionFieldDesign& optionFieldDesign(options::OptionField field);

// A choice field's state in the dialog: which choice, and the byte's text.
struct ChoiceState {
    std::size_t choice = 0;
    std::string byteText;
};

// The field's text as the dialog shows it: the index of the choice it names
// and the byte after "fill=". A text that names no choice selects the first.
ChoiceState choiceStateOf(const OptionFieldDesign& design, std::string_view text);
// The field's text from the dialog's state.
std::string textOfChoice(const OptionFieldDesign& design, const ChoiceState& state);

} // namespace hexquill::form
