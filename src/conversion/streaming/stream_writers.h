#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "conversion/dump_line.h"
#include "conversion/streaming/cpp_elements_reference.h"
#include "conversion/streaming/held_bytes.h"
#include "conversion/streaming/output_block.h"
#include "conversion/table_format.h"

// The stream writers produce byte for byte what the pane writers
// (table_writers.h) leave in the output pane, but write straight into large
// output blocks: a big dump turns into millions of lines, and building each
// one as a string first would cost more than everything else together.
//
// Besides the pair walk's three steps, a writer may take the eight pairs of a
// full dump line in one piece: fullLine(pairs), the pairs at every third
// character from pairs.
namespace hexquill {

inline char* copyPair(char* at, std::string_view pair)
{
    if (pair.size() == 2) {
        at[0] = pair[0];
        at[1] = pair[1];
        return at + 2;
    }
    // A pair past the end of a line is empty, and may have no data at all.
    if (!pair.empty())
        std::memcpy(at, pair.data(), pair.size());
    return at + pair.size();
}

// table[12] := $0A;  or  table(12) = &H0A
// The line of the latest byte number is kept ready but for the number's last
// digit and the pair: a line goes out as one fixed-size copy and three
// characters, and the kept line changes only when a number ends in 0.
class AssignmentStream {
public:
    AssignmentStream(AssignmentStyle style, OutputBlock& out);
    void lineStart() {}
    void lineEnd() {}
    void pair(std::string_view pair)
    {
        nextNumber();
        char* at = out_.room(kLineCapacity);
        if (pair.size() == 2) {
            out_.advanceTo(writeLine(at, pair.data()));
            return;
        }
        // A pair past the end of a line is shorter.
        std::memcpy(at, line_, pairAt_);
        at[digitsEnd_ - 1] = lastDigit_;
        at = copyPair(at + pairAt_, pair);
        const std::size_t rest = length_ - pairAt_ - 2;
        std::memcpy(at, line_ + pairAt_ + 2, rest);
        out_.advanceTo(at + rest);
    }
    void fullLine(const char* pairs)
    {
        char* at = out_.room(kFullLinePairs * kLineCapacity);
        for (std::size_t i = 0; i < kFullLinePairs; ++i) {
            nextNumber();
            at = writeLine(at, pairs + 3 * i);
        }
        out_.advanceTo(at);
    }

private:
    // Room for the longest line: the style's texts and a number of 20 digits
    // (64 bits) with room to spare.
    static constexpr std::size_t kLineCapacity = 96;
    static constexpr std::size_t kShortLine = 32;

    // The line with the two characters at pair, copied to at (which has
    // kLineCapacity bytes of room); returns its end.
    char* writeLine(char* at, const char* pair) const
    {
        if (length_ <= kShortLine)
            std::memcpy(at, line_, kShortLine);
        else
            std::memcpy(at, line_, kLineCapacity);
        at[digitsEnd_ - 1] = lastDigit_;
        at[pairAt_] = pair[0];
        at[pairAt_ + 1] = pair[1];
        return at + length_;
    }
    void nextNumber()
    {
        if (lastDigit_ != '9')
            ++lastDigit_;
        else
            carry();
    }
    // From a number ending in 9 to the next.
    void carry();

    // The last digit is not kept in the line: writing to it for every line
    // would make each copy of the line wait for that write.
    char line_[kLineCapacity] = {};
    char lastDigit_ = '0';
    std::size_t digitsStart_;
    std::size_t digitsEnd_;
    std::size_t pairAt_;
    std::size_t length_;
    OutputBlock& out_;
};

// db 055h,08Bh,0ECh
class AsmStream {
public:
    explicit AsmStream(OutputBlock& out) : out_(out) {}
    void lineStart()
    {
        // A line's pairs come from at most 23 characters of up to four bytes,
        // so the whole line fits in the slack without a flush in between.
        char* at = out_.room(OutputBlock::kSlack);
        lineStart_ = out_.size();
        std::memcpy(at, "db ", 3);
        out_.advanceTo(at + 3);
        first_ = true;
    }
    void pair(std::string_view pair)
    {
        char* at = out_.room(0);
        if (!first_)
            *at++ = ',';
        *at++ = '0';
        at = copyPair(at, pair);
        *at++ = 'h';
        out_.advanceTo(at);
        first_ = false;
    }
    // db 055h,08Bh,0ECh,083h,0C4h,0F0h,0B8h,000h
    void fullLine(const char* pairs)
    {
        static constexpr char kLine[] = "db 0??h,0??h,0??h,0??h,0??h,0??h,0??h,0??h\n";
        static_assert(sizeof kLine == 3 + kFullLinePairs * kAsmElementBytes + 1);
        char* at = out_.room(sizeof kLine);
        std::memcpy(at, kLine, sizeof kLine - 1);
        for (std::size_t i = 0; i < kFullLinePairs; ++i) {
            at[4 + kAsmElementBytes * i] = pairs[3 * i];
            at[5 + kAsmElementBytes * i] = pairs[3 * i + 1];
        }
        out_.advanceTo(at + sizeof kLine - 1);
    }
    void lineEnd()
    {
        if (first_) {
            out_.truncate(lineStart_);
            return;
        }
        char* at = out_.room(0);
        *at++ = '\n';
        out_.advanceTo(at);
    }

private:
    OutputBlock& out_;
    std::size_t lineStart_ = 0;
    bool first_ = true;
};

// The C++ table. Its head holds the byte count, so the table is kept until
// the end, unless the count is known beforehand. What is kept is the pairs'
// characters, two bytes for each element of five: runs of up to
// kLongestRun two-character pairs, each after a byte with its length, and a
// pair of any other length after a 0 byte and its length in two bytes. The
// elements are made as the table goes out, a block at a time.
class CppStream {
public:
    // vectorElements: the elements are made by the vector path where it runs.
    CppStream(OutputBlock& out, std::size_t pageStep, bool vectorElements)
        : out_(out), held_(pageStep), vectorElements_(vectorElements)
    {
    }
    void lineStart() {}
    void lineEnd() {}
    void pair(std::string_view pair)
    {
        ++byteCount_;
        if (knownCount_ >= 0) {
            writeElement(pair);
        } else if (pair.size() == 2) {
            char* at = runRoom(1);
            at[0] = pair[0];
            at[1] = pair[1];
            held_.commit(2);
        } else {
            holdOtherPair(pair);
        }
    }
    void fullLine(const char* pairs)
    {
        constexpr std::size_t kLineBytes = kFullLinePairs * kCppElementBytes;
        if (knownCount_ < 0) {
            char* at = runRoom(kFullLinePairs);
            for (std::size_t i = 0; i < kFullLinePairs; ++i)
                std::memcpy(at + 2 * i, pairs + 3 * i, 2);
            held_.commit(2 * kFullLinePairs);
            byteCount_ += kFullLinePairs;
        } else if (byteCount_ > 0 && byteCount_ + static_cast<std::int64_t>(kFullLinePairs) < knownCount_) {
            // Neither the first element (the head goes before it) nor the last.
            char* at = out_.room(kLineBytes);
            for (std::size_t i = 0; i < kFullLinePairs; ++i)
                writeCppElementsReference(at + kCppElementBytes * i, pairs + 3 * i, 1);
            out_.advanceTo(at + kLineBytes);
            byteCount_ += kFullLinePairs;
        } else {
            for (std::size_t i = 0; i < kFullLinePairs; ++i)
                pair(std::string_view(pairs + 3 * i, 2));
        }
    }
    // A hint: about how many pairs will come.
    void expectPairs(std::size_t pairs)
    {
        if (knownCount_ < 0)
            held_.reserve(pairs * 2 + pairs / (kLongestRun - kFullLinePairs) + 64);
    }
    // With the count known the head goes out first and the elements follow
    // as they come, so nothing is kept.
    void expectByteCount(std::int64_t count) { knownCount_ = count; }
    // Writes the kept table; throws InputChanged when a known count was wrong.
    void finish();

private:
    static constexpr std::size_t kLongestRun = 255;

    // Room for pairs more two-character pairs in the run being kept, which
    // is begun first if there is none or it has no room for them.
    char* runRoom(std::size_t pairs)
    {
        if (runLength_ == 0 || runLength_ + pairs > kLongestRun) {
            runAt_ = held_.size();
            held_.room(1);
            held_.commit(1);
            runLength_ = 0;
        }
        runLength_ += pairs;
        char* at = held_.room(2 * pairs);
        held_.data()[runAt_] = static_cast<char>(runLength_);
        return at;
    }
    void holdOtherPair(std::string_view pair);
    // An element of a table whose count is known.
    void writeElement(std::string_view pair);

    OutputBlock& out_;
    HeldBytes held_;
    std::size_t runAt_ = 0;
    std::size_t runLength_ = 0;
    std::int64_t byteCount_ = 0;
    std::int64_t knownCount_ = -1;
    bool vectorElements_;
};

// Counts the pairs only.
class CountStream {
public:
    void lineStart() {}
    void lineEnd() {}
    void pair(std::string_view) { ++count; }
    void fullLine(const char*) { count += kFullLinePairs; }
    std::int64_t count = 0;
};

using TableStream = std::variant<AssignmentStream, AsmStream, CppStream, CountStream>;

// The stream writer of one of the four tables, writing to out.
TableStream makeTableStream(TableKind kind, OutputBlock& out, const StreamSettings& settings);

} // namespace hexquill
