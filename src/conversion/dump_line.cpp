#include "dump_line.h"

#include <algorithm>
#include <iterator>

#include "pane_text.h"

namespace hexquill {

void normaliseLineInto(std::string& out, std::string_view line)
{
    out.clear();
    if (line == " ") {
        out.assign(line);
        return;
    }
    const std::string_view columns = substring(line, kByteColumnsStart, kByteColumnsWidth);
    std::copy_if(columns.begin(), columns.end(), std::back_inserter(out), [](char c) { return c != ' '; });
}

std::string normaliseLine(std::string_view line)
{
    std::string digits;
    normaliseLineInto(digits, line);
    return digits;
}

void normalisePane(TextPane& pane)
{
    const int lineCount = pane.count();
    for (int i = 0; i < lineCount; ++i)
        pane.putLine(i, normaliseLine(pane.getLine(i)));
}

} // namespace hexquill
