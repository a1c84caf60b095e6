#include "conversion/dump_line.h"

#include <algorithm>
#include <iterator>

#include "conversion/utf8_text.h"

namespace hexquill {

void normaliseLineInto(std::string& out, std::string_view line)
{
    out.clear();
    if (line == " ") {
        out.assign(line);
        return;
    }
    // Where everything up to the byte columns' end is ASCII, characters are
    // bytes and the columns can be cut by byte position.
    const std::string_view head = line.substr(0, kByteColumnsEnd);
    const std::string_view columns = isAscii(head) ? (line.size() >= kByteColumnsStart ? head.substr(kByteColumnsStart - 1)
                                                                                         : std::string_view())
                                                   : substring(line, kByteColumnsStart, kByteColumnsWidth);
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
    // A normalised line is never longer than the line it comes from.
    pane.reserve(pane.size(), 0);
    const int lineCount = pane.count();
    for (int i = 0; i < lineCount; ++i)
        pane.putLine(i, normaliseLine(pane.getLine(i)));
}

} // namespace hexquill
