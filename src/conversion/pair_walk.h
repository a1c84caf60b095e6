#pragma once

#include <concepts>
#include <string_view>

#include "conversion/text_pane.h"
#include "conversion/utf8_text.h"

namespace hexquill {

// What a table writer does at the three moments of the pair walk.
template <class W>
concept PairWriter = requires(W w, std::string_view pair) {
    w.lineStart();
    w.pair(pair);
    w.lineEnd();
};

// Hands one normalised line to the writer two characters at a time, from
// position 1 while the line's length in bytes is greater than the position:
// a line of 2k or 2k + 1 characters gives k pairs, and a last odd character
// is never taken.
template <PairWriter W>
void walkLine(std::string_view line, W& writer)
{
    writer.lineStart();
    if (isAscii(line)) {
        for (std::size_t p = 1; line.size() > p; p += 2)
            writer.pair(line.substr(p - 1, 2));
    } else {
        for (std::size_t p = 1; line.size() > p; p += 2)
            writer.pair(substring(line, p, 2));
    }
    writer.lineEnd();
}

// Walks every line of the pane, first to last.
template <PairWriter W>
void walkPairs(const TextPane& pane, W& writer)
{
    const int lineCount = pane.count();
    for (int i = 0; i < lineCount; ++i)
        walkLine(pane.getLine(i), writer);
}

} // namespace hexquill
