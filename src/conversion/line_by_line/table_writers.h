#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/decimal_counter.h"
#include "conversion/table_format.h"
#include "conversion/text_pane.h"

// The pane writers: each table written line by line into the output pane, the
// plain reference procedure of the conversions. The stream writers
// (stream_writers.h) produce the same text faster and are checked against
// these, in the tests and by fuzzing.
namespace hexquill {

// table[12] := $0A;  or  table(12) = &H0A, one line per byte.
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
// the first. closeAndJoin() joins the lines into the table's single line.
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

} // namespace hexquill
