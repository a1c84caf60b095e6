#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text_pane.h"

namespace hexquill {

// The Delphi and VB tables: one assignment line per byte, numbered from 1
// over the whole input.
struct AssignmentStyle {
    std::string_view open;   // after the table name
    std::string_view middle; // between the number and the pair
    std::string_view close;  // after the pair
};
inline constexpr AssignmentStyle kDelphiStyle{"[", "] := $", ";"};
inline constexpr AssignmentStyle kVbStyle{"(", ") = &H", ""};

// A count kept as decimal digits, raised by one without converting each time.
// Starts at 0.
class DecimalCounter {
public:
    static constexpr std::size_t kPaddedSize = 32;
    void increment()
    {
        std::size_t i = length_;
        while (i > 0 && digits_[i - 1] == '9')
            digits_[--i] = '0';
        if (i > 0) {
            ++digits_[i - 1];
        } else if (length_ + 1 < kPaddedSize) { // all nines: one digit more
            digits_[0] = '1';
            digits_[length_++] = '0';
        }
    }
    std::string_view digits() const { return {digits_, length_}; }
    // Copies kPaddedSize bytes to at (the digits, then padding); returns the
    // end of the digits.
    char* copyTo(char* at) const
    {
        std::memcpy(at, digits_, kPaddedSize);
        return at + length_;
    }

private:
    char digits_[kPaddedSize] = {'0'};
    std::size_t length_ = 1;
};

class AssignmentWriter {
public:
    AssignmentWriter(AssignmentStyle style, std::string_view tableName, LineSink& out);
    void lineStart() {}
    void pair(std::string_view pair);
    void lineEnd() {}

private:
    AssignmentStyle style_;
    LineSink& out_;
    DecimalCounter byteNumber_;
    std::string line_;
    std::size_t prefixLength_; // the table name and the opening bracket
};

// The assembler table: one "db " line per input line that holds bytes, such
// as db 055h,08Bh,0ECh. The line is built in the caller's work string.
class AsmWriter {
public:
    AsmWriter(std::string& workLine, LineSink& out);
    void lineStart();
    void pair(std::string_view pair);
    void lineEnd();

private:
    std::string& line_;
    LineSink& out_;
};

// The C++ table built in a pane: one byte line "0x" + pair + "," per byte,
// then the last one closed with "}" and the declaration head put in front of
// the first. finishInPane() joins the lines into the pane's single line.
class CppPaneWriter {
public:
    CppPaneWriter(std::string_view tableName, TextPane& out);
    void lineStart() {}
    void pair(std::string_view pair);
    void lineEnd() {}

    // Closes the table and puts the head on line 0; returns the joined text.
    // An input without any pair gives the empty text: no table at all.
    std::string closeAndJoin();
    std::int64_t byteCount() const { return byteCount_; }

private:
    std::string_view tableName_;
    TextPane& out_;
    std::int64_t byteCount_ = 0;
};

// The C++ table for a stream: keeps the elements (five bytes per byte) until
// the byte count is known, since the head comes first.
class CppStreamWriter {
public:
    explicit CppStreamWriter(std::string_view tableName);
    void lineStart() {}
    void pair(std::string_view pair);
    void lineEnd() {}

    std::int64_t byteCount() const { return byteCount_; }
    // The declaration head, for instance " BYTE table[3] = {".
    std::string head() const;
    // Everything after the head: the elements, commas and the closing brace.
    std::string takeBody();

private:
    std::string_view tableName_;
    std::string body_;
    std::size_t lastElement_ = 0;
    std::int64_t byteCount_ = 0;
};

std::string cppTableHead(std::string_view tableName, std::int64_t byteCount);

} // namespace hexquill
