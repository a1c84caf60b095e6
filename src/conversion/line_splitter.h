#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/line_ends.h"

namespace hexquill {

// Cuts text that arrives in chunks of any size into lines, by the same rule
// as the panes (line_ends.h), and hands each line without its line end to
// lines.line(text). A CR LF split between two chunks is one line end, not two.
// The dump readers and the streaming converter both read their lines here.
//
// What the receiver may add:
//  - lines.leadingLines(text): at the start of every line that begins in a
//    chunk, text being the rest of the chunk, it may take whole lines with
//    their line ends itself first, and returns the bytes it took;
//  - lines.lineRunsOn(held): after a line's start is held for the next
//    chunk, it may take from that start what it can (erase it) or shorten it.
class LineSplitter {
public:
    // heldAtMost: of a line that continues in the next chunk, at most this
    // many bytes are kept (for a receiver that reads only a line's start).
    explicit LineSplitter(std::size_t heldAtMost = std::string::npos) : heldAtMost_(heldAtMost) {}

    template <class Lines>
    void feed(std::string_view chunk, Lines& lines)
    {
        if (chunk.empty())
            return;
        const bool lfEndsLastLine = crEndedLastChunk_ && chunk.front() == '\n';
        crEndedLastChunk_ = chunk.back() == '\r';
        if (lfEndsLastLine)
            chunk.remove_prefix(1);
        LineEndFinder lineEnds(chunk);
        std::size_t from = 0;
        while (from < chunk.size()) {
            if constexpr (requires { lines.leadingLines(chunk); }) {
                if (held_.empty()) {
                    from += lines.leadingLines(chunk.substr(from));
                    if (from == chunk.size())
                        return;
                }
            }
            const LineEnd end = lineEnds.next(from);
            if (end.at == std::string_view::npos) {
                hold(chunk.substr(from));
                if constexpr (requires { lines.lineRunsOn(held_); })
                    lines.lineRunsOn(held_);
                return;
            }
            const std::string_view line = chunk.substr(from, end.at - from);
            if (held_.empty()) {
                lines.line(line);
            } else {
                hold(line);
                lines.line(std::string_view(held_));
                held_.clear();
            }
            from = end.at + end.length;
        }
    }

    // Hands on a last line that has no line end.
    template <class Lines>
    void finish(Lines& lines)
    {
        crEndedLastChunk_ = false;
        if (held_.empty())
            return;
        lines.line(std::string_view(held_));
        held_.clear();
    }

private:
    void hold(std::string_view part)
    {
        if (held_.size() < heldAtMost_)
            held_.append(part.substr(0, heldAtMost_ - held_.size()));
    }

    std::size_t heldAtMost_;
    std::string held_;
    bool crEndedLastChunk_ = false;
};

} // namespace hexquill
