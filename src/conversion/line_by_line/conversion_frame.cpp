/*
 * Does the four conversions on three panes and a work string, with no page to select. Before
 * writing, each conversion sizes the output store from an estimate of the pairs in the normalised
 * input. A CapacityExceeded from the writer puts the saved input back before it goes on to the
 * caller.
 */
#include "conversion/line_by_line/conversion_frame.h"

#include <algorithm>

#include "conversion/dump_line.h"
#include "conversion/line_by_line/table_writers.h"
#include "conversion/pair_walk.h"
#include "conversion/utf8_text.h"

namespace hexquill {

namespace {

void firstSteps(ConversionPanes& panes, std::string_view tableName)
{
    panes.output.clear();
    panes.saved.assign(panes.input);
    panes.workText = tableName;
    normalisePane(panes.input);
}

// About how many pairs the normalised input holds.
std::size_t pairsIn(const TextPane& input)
{
    // Subtracts one for each line and halves the rest to count two-digit pairs: a size of 51 over
    // 3 lines gives (51 - 3) / 2 = 24. The min stops a size smaller than the line count from
    // wrapping around to a huge value.
    return (input.size() - std::min<std::size_t>(input.size(), static_cast<std::size_t>(input.count()))) / 2;
}

// Sizes the output store for a table of bytesPerPair stored bytes a pair.
void reserveOutput(ConversionPanes& panes, std::size_t bytesPerPair, std::size_t lines)
{
    panes.output.reserve(pairsIn(panes.input) * bytesPerPair, lines);
}

// The decimal width of a count, such as 4 for 1000, which is the widest index an assignment line
// can carry.
std::size_t digitsOf(std::size_t value) { return toDecimal(static_cast<long long>(value)).size(); }

// Runs the writer on the normalised input; when the output does not fit, the input pane
// gets the pasted lines back before the error goes on.
template <class Write>
void writeTable(ConversionPanes& panes, Write&& write)
{
    try {
        write();
    } catch (const CapacityExceeded&) {
        panes.input.assign(panes.saved);
        throw;
    }
}

void closingSteps(ConversionPanes& panes)
{
    panes.input.assign(panes.saved);
}

void assignmentTable(ConversionPanes& panes, AssignmentStyle style)
{
    firstSteps(panes, kTableName);
    const std::size_t pairs = pairsIn(panes.input);
    // One assignment line per pair holds the table name, the opening, an index of at most
    // digitsOf(pairs) digits, the middle, the two hex digits and the closing. The line count
    // reserved is the pair count.
    reserveOutput(panes, panes.workText.size() + style.open.size() + digitsOf(pairs) + style.middle.size() + 2 +
                             style.close.size(), pairs);
    writeTable(panes, [&] {
        AssignmentWriter writer(style, panes.workText, panes.output);
        walkPairs(panes.input, writer);
    });
    panes.input.clear();
    closingSteps(panes);
}

} // namespace

void delphiTable(ConversionPanes& panes) { assignmentTable(panes, kDelphiStyle); }

void vbTable(ConversionPanes& panes) { assignmentTable(panes, kVbStyle); }

void asmTable(ConversionPanes& panes)
{
    firstSteps(panes, "");
    // At most one db line comes from each input line, so the input's line count is reserved as
    // lines.
    reserveOutput(panes, kAsmElementBytes, static_cast<std::size_t>(panes.input.count()));
    writeTable(panes, [&] {
        AsmWriter writer(panes.workText, panes.output);
        walkPairs(panes.input, writer);
    });
    panes.input.clear();
    closingSteps(panes);
}

void cppTable(ConversionPanes& panes)
{
    firstSteps(panes, kTableName);
    // The C++ writer adds one pane line per pair, so the pair estimate is also the line count.
    reserveOutput(panes, kCppElementBytes, pairsIn(panes.input));
    std::string joined;
    writeTable(panes, [&] {
        CppPaneWriter writer(panes.workText, panes.output);
        walkPairs(panes.input, writer);
        joined = writer.closeAndJoin();
    });
    panes.input.clear();
    panes.output.clear();
    panes.output.putLine(0, joined);
    closingSteps(panes);
}

} // namespace hexquill
