#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/readers/dump_reading.h"

namespace hexquill::dump {

// The lines of a block of bytes after an "@address" line (TI-TXT, Verilog
// hex): every one holds as many words as the block's first but the last,
// which may hold fewer. A shorter line with another after it has lost a part.
class BlockLines {
public:
    void start()
    {
        full_ = 0;
        shortLine_ = 0;
    }

    // A line of the block holding words; unit names them in messages ("bytes").
    void line(std::uint64_t number, std::size_t words, std::string_view unit)
    {
        if (shortLine_ != 0)
            throw DumpError(shortLine_, "a line of " + std::to_string(shortWords_) + " " + std::string(unit) +
                                            " inside a block whose lines hold " + std::to_string(full_) +
                                            ": a part of it may be lost");
        if (full_ == 0) {
            full_ = words;
        } else if (words > full_) {
            throw DumpError(number, "a line of " + std::to_string(words) + " " + std::string(unit) +
                                        " in a block whose lines before it hold " + std::to_string(full_) +
                                        ": a part of them may be lost");
        } else if (words < full_) {
            shortLine_ = number;
            shortWords_ = words;
        }
    }

private:
    std::size_t full_ = 0;
    std::uint64_t shortLine_ = 0;
    std::size_t shortWords_ = 0;
};

} // namespace hexquill::dump
