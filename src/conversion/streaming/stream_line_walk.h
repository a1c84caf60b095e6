#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "dump_line.h"
#include "full_line_check.h"
#include "pair_walk.h"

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
