/*
 * Turns a DumpError's remedy into the tail of the converter's message. Each case returns a fixed
 * text, except NameTheFormat, which builds its text from the error's list of formats.
 */
#include "cli/remedy_hint.h"

namespace hexquill {

std::string remedyHint(const DumpError& error)
{
    switch (error.remedy()) {
    case DumpRemedy::None:
        return {};
    case DumpRemedy::JoinOrFillGaps:
        return " (--gaps join or --gaps fill=XX to go on)";
    case DumpRemedy::JoinGaps:
        return " (--gaps join to go on)";
    case DumpRemedy::FillUnreadable:
        return " (--fill XX to go on)";
    case DumpRemedy::NotStrict:
        return " (--strict)";
    case DumpRemedy::NameTheFormat: {
        if (error.formats().empty())
            return " (--from names the format)";
        // Joins the formats with " or --from ". For formats x and y this gives "; --from x or
        // --from y settles it".
        std::string options;
        for (const std::string& format : error.formats())
            options += (options.empty() ? "--from " : " or --from ") + format;
        return "; " + options + " settles it";
    }
    case DumpRemedy::DetectTheFormat:
        return " (--from auto tells the format)";
    case DumpRemedy::ChooseByteOrder:
        return "; --endian little or --endian big tells the values' byte order";
    case DumpRemedy::RaiseRepeatLimit:
        return " (--max-repeat SIZE allows more)";
    case DumpRemedy::JoinTables:
        return " (--join-tables reads them one after the other)";
    case DumpRemedy::ChooseWidth:
        return "; --width 16, 32 or 64 tells the values' width";
    case DumpRemedy::GiveLength:
        return "; --length N gives the true length in bytes";
    }
    // Reached only for a remedy value that no case above names, and it gives no hint.
    return {};
}

} // namespace hexquill
