#include "form/option_hint.h"

#include "form/options_dialog_design.h"

namespace hexquill::form {

using options::OptionField;

namespace {

std::string shownLabel(OptionField field)
{
    return std::string(options::optionRow(field).label);
}

std::string captionOf(OptionField field, std::string_view value)
{
    for (const ChoiceDesign& choice : optionFieldDesign(field).choices)
        if (choice.value == value)
            return choice.caption;
    return std::string(value);
}

std::string place(OptionField field)
{
    return std::string(kOptionsDialogTitle) + ", " + shownLabel(field);
}

} // namespace

std::string chosenFormatNote(std::string_view from)
{
    if (from == "auto")
        return {};
    return " (read as " + captionOf(OptionField::Format, from) + ", chosen in " + place(OptionField::Format) + ")";
}

std::string optionHint(const DumpError& error)
{
    switch (error.remedy()) {
    case DumpRemedy::JoinOrFillGaps:
        return " (to go on: " + place(OptionField::Gaps) + ": " + captionOf(OptionField::Gaps, "join") + " or " +
               captionOf(OptionField::Gaps, "fill") + ")";
    case DumpRemedy::JoinGaps:
        return " (to go on: " + place(OptionField::Gaps) + ": " + captionOf(OptionField::Gaps, "join") + ")";
    case DumpRemedy::FillUnreadable:
        return " (to go on: " + place(OptionField::Unreadable) + ": " + captionOf(OptionField::Unreadable, "fill") + ")";
    case DumpRemedy::NameTheFormat: {
        if (error.formats().empty())
            return " (" + place(OptionField::Format) + " names the format)";
        std::string formats;
        for (const std::string& format : error.formats())
            formats += (formats.empty() ? "" : " or ") + captionOf(OptionField::Format, format);
        return " (" + place(OptionField::Format) + ": " + formats + " settles it)";
    }
    case DumpRemedy::DetectTheFormat:
        return " (" + place(OptionField::Format) + ": " + captionOf(OptionField::Format, "auto") +
               " finds the format)";
    case DumpRemedy::ChooseByteOrder:
        return " (" + place(OptionField::ByteOrder) + ": " + captionOf(OptionField::ByteOrder, "little") + " or " +
               captionOf(OptionField::ByteOrder, "big") + " tells the values' byte order)";
    case DumpRemedy::RaiseRepeatLimit:
        return " (" + place(OptionField::MaxRepeat) + " allows more)";
    case DumpRemedy::JoinTables:
        return " (to read them: " + place(OptionField::Tables) + ": " + captionOf(OptionField::Tables, "join") + ")";
    case DumpRemedy::ChooseWidth:
        return " (" + place(OptionField::Width) + " tells the values' width)";
    case DumpRemedy::GiveLength:
        return " (" + place(OptionField::Length) + " gives the true length)";
    // The window does not read strictly.
    case DumpRemedy::NotStrict:
    case DumpRemedy::None:
        return {};
    }
    return {};
}

} // namespace hexquill::form
