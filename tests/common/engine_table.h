#pragma once

#include <string>
#include <string_view>

#include "conversion/line_by_line/conversion_frame.h"
#include "conversion/text_pane.h"

// The table the engine makes of a dump's text, apart from any window.
inline std::string engineTable(void (*convert)(hexquill::ConversionPanes&), std::string_view text)
{
    hexquill::TextPane input = hexquill::TextPane::fromText(text);
    hexquill::TextPane output;
    hexquill::TextPane saved;
    std::string tableStr;
    hexquill::ConversionPanes panes{input, output, saved, tableStr};
    convert(panes);
    return output.text();
}
