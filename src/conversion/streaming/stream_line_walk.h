#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "conversion/dump_line.h"
#include "conversion/pair_walk.h"
#include "conversion/prefetch_ahead.h"
#include "conversion/streaming/full_line_check.h"

// The pair walk of one raw dump line for the stream writers: the same pairs
// as normalising the line and walking it (pair_walk.h), by the quickest way
// the line allows.
namespace hexquill {

class StreamLineWalk {
public:
    explicit StreamLineWalk(bool vectorLineCheck) : vectorLineCheck_(vectorLineCheck) {}

    template <class W>
    void operator()(std::string_view line, W& writer)
    {
        if (isFullDumpLine(line, vectorLineCheck_))
            walkFullLine(line.data() + kByteColumnsStart - 1, writer);
        else if (!walkAsciiLine(line, writer)) {
            normaliseLineInto(normalised_, line);
            walkLine(normalised_, writer);
        }
    }

    // Takes the full dump lines at the start of text, each with its line end,
    // for as long as they come one after another; returns the bytes they
    // took. The vector path finds a line's end and checks it in one go; the
    // plain path takes nothing here and every line one by one.
    template <class W>
    std::size_t fullLineRun([[maybe_unused]] std::string_view text, [[maybe_unused]] W& writer)
    {
        std::size_t at = 0;
#if HEXQUILL_VECTOR_KERNELS
        if (!vectorLineCheck_)
            return 0;
        while (at + kLineEndWindow <= text.size()) {
            const char* line = text.data() + at;
            prefetchAhead(line);
            // A line end in the window's last byte may be the CR of a CR LF.
            const std::size_t end = firstLineEndSse2(line);
            if (end + 1 >= kLineEndWindow || !isFullDumpLineSse2(std::string_view(line, end)))
                break;
            walkFullLine(line + kByteColumnsStart - 1, writer);
            at += end + (line[end] == '\r' && line[end + 1] == '\n' ? 2 : 1);
        }
#endif
        return at;
    }

private:
    // The eight pairs at every third character from pairs.
    template <class W>
    static void walkFullLine(const char* pairs, W& writer)
    {
        if constexpr (requires { writer.fullLine(pairs); }) {
            writer.fullLine(pairs);
        } else {
            writer.lineStart();
            for (std::size_t i = 0; i < kFullLinePairs; ++i)
                writer.pair(std::string_view(pairs + 3 * i, 2));
            writer.lineEnd();
        }
    }

    // A line that is ASCII up to the end of its byte columns: positions are
    // bytes, and the blanks are dropped in one pass. False for any other.
    template <class W>
    static bool walkAsciiLine(std::string_view line, W& writer)
    {
        const std::size_t end = std::min(line.size(), kByteColumnsEnd);
        unsigned char highBits = 0;
        for (std::size_t i = 0; i < end; ++i)
            highBits |= static_cast<unsigned char>(line[i]);
        if ((highBits & 0x80u) != 0 || line == " ")
            return false;
        char digits[kByteColumnsWidth];
        std::size_t count = 0;
        for (std::size_t i = kByteColumnsStart - 1; i < end; ++i) {
            digits[count] = line[i];
            count += line[i] != ' ';
        }
        writer.lineStart();
        for (std::size_t p = 0; p + 1 < count; p += 2)
            writer.pair(std::string_view(digits + p, 2));
        writer.lineEnd();
        return true;
    }

    bool vectorLineCheck_;
    std::string normalised_;
};

} // namespace hexquill
