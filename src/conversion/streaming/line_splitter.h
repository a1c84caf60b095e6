#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/line_ends.h"

namespace hexquill {

// Cuts text that arrives in chunks of any size into lines, by the same rule
// as the panes (line_ends.h), and hands each line to a callback without its
// line end. A CR LF split between two chunks is one line end, not two.
class LineSplitter {
public:
    // Only the start of a line is ever read (its first 33 characters, at most
    // 132 bytes), so a line that continues in the next chunk keeps at most
    // this many bytes.
    static constexpr std::size_t kHeldBytes = 256;

    template <class OnLine>
    void feed(std::string_view chunk, OnLine&& onLine)
    {
        feed(chunk, onLine, [](std::string_view) { return std::size_t{0}; });
    }

    // The same, but at the start of every line that begins in the chunk,
    // takeLines(rest of the chunk) may take whole lines with their line ends
    // itself first, and returns the bytes it took. It never takes the last
    // byte of the chunk.
    template <class OnLine, class TakeLines>
    void feed(std::string_view chunk, OnLine&& onLine, TakeLines&& takeLines)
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
            if (pending_.empty())
                from += takeLines(chunk.substr(from));
            const LineEnd end = lineEnds.next(from);
            if (end.at == std::string_view::npos) {
                hold(chunk.substr(from));
                return;
            }
            const std::string_view line = chunk.substr(from, end.at - from);
            if (pending_.empty()) {
                onLine(line);
            } else {
                hold(line);
                onLine(std::string_view(pending_));
                pending_.clear();
            }
            from = end.at + end.length;
        }
    }

    // Hands on a last line that has no line end.
    template <class OnLine>
    void finish(OnLine&& onLine)
    {
        if (!pending_.empty())
            onLine(std::string_view(pending_));
        pending_.clear();
        crEndedLastChunk_ = false;
    }

private:
    void hold(std::string_view part)
    {
        if (pending_.size() < kHeldBytes)
            pending_.append(part.substr(0, kHeldBytes - pending_.size()));
    }

    std::string pending_;
    bool crEndedLastChunk_ = false;
};

} // namespace hexquill
