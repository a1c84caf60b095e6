/*
 * Writers that walkPairs drives through lineStart, pair and lineEnd. AssignmentWriter emits a
 * numbered line per pair, and AsmWriter gathers an input line's pairs into one db line.
 * CppPaneWriter emits a line per pair and later patches the first and last lines.
 */
#include "conversion/line_by_line/table_writers.h"

#include "conversion/utf8_text.h"

namespace hexquill {

AssignmentWriter::AssignmentWriter(AssignmentStyle style, std::string_view tableName, LineSink& out)
    : style_(style), out_(out), prefixLength_(tableName.size() + style.open.size())
{
    line_.assign(tableName);
    line_ += style_.open;
}

void AssignmentWriter::pair(std::string_view pair)
{
    byteNumber_.increment();
    // Cuts the line back to the name and opening, so only the index onward is rebuilt. The counter
    // is raised first, so numbering starts at 1.
    line_.resize(prefixLength_);
    line_ += byteNumber_.digits();
    line_ += style_.middle;
    line_ += pair;
    line_ += style_.close;
    out_.addLine(line_);
}

AsmWriter::AsmWriter(std::string& workLine, LineSink& out) : line_(workLine), out_(out) {}

void AsmWriter::lineStart() { line_.assign("db "); }

void AsmWriter::pair(std::string_view pair)
{
    // Pair "8B" appends ",08Bh".
    line_ += ",0";
    line_ += pair;
    line_ += 'h';
}

void AsmWriter::lineEnd()
{
    // Drops the comma in front of the first item: "db ,055h" becomes "db 055h".
    // Pairs hold no blanks, so that is the only place, found without a copy.
    if (line_.find(" ,", 3) == std::string::npos) {
        if (line_.starts_with("db ,"))
            line_.erase(3, 1);
    } else {
        line_ = replaceAll(line_, " ,", " ");
    }
    // A line that received no pair is still just "db " and is not written.
    if (line_.size() > 4)
        out_.addLine(line_);
}

CppPaneWriter::CppPaneWriter(std::string_view tableName, TextPane& out) : tableName_(tableName), out_(out) {}

void CppPaneWriter::pair(std::string_view pair)
{
    ++byteCount_;
    std::string byteLine("0x");
    byteLine += pair;
    byteLine += ',';
    out_.addLine(byteLine);
}

std::string CppPaneWriter::closeAndJoin()
{
    // With no pairs the pane holds no byte lines to patch.
    if (byteCount_ == 0)
        return {};
    // Each pair added exactly one line to the output, which firstSteps had emptied, so the byte
    // lines are 0 to byteCount_ - 1.
    const int last = static_cast<int>(byteCount_ - 1);
    out_.putLine(last, closeCppTable(out_.getLine(last)));
    std::string first = cppTableHead(tableName_, byteCount_);
    first += out_.getLine(0);
    out_.putLine(0, first);

    std::string joined;
    joined.reserve(out_.size());
    const int lineCount = out_.count();
    for (int i = 0; i < lineCount; ++i)
        joined += out_.getLine(i);
    return joined;
}

} // namespace hexquill
