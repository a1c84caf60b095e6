/*
 * Runs the four Convert-menu conversions on the window's panes. firstSteps saves and normalises
 * the input, and writeTable runs a writer over its pairs, restoring the input on a PaneError.
 * closingSteps brings up the output page and restores the input. The C++ table is first built line
 * by line in the output pane and then joined into one line that replaces the pane's content.
 */
#include "conversion_frame.h"

#include "dump_line.h"
#include "pair_walk.h"
#include "table_writers.h"

namespace hexquill {

namespace {

void firstSteps(ConversionPanes& panes, const char* tableName)
{
    panes.output.clear();
    // The copy is taken before normalising, so saved keeps the pasted lines exactly as they were.
    panes.saved.assign(panes.input);
    panes.tableStr = tableName;
    normalisePane(panes.input);
}

// Runs the writer on the normalised input; on a pane error the input pane
// gets the pasted lines back before the error goes on.
template <class Write>
void writeTable(ConversionPanes& panes, Write&& write)
{
    try {
        // When this throws, closingSteps is never reached, so the page stays where it was.
        write();
    } catch (const PaneError&) {
        panes.input.assign(panes.saved);
        throw;
    }
}

void closingSteps(ConversionPanes& panes)
{
    panes.pages.selectPage(kOutputPage);
    panes.input.assign(panes.saved);
}

void assignmentTable(ConversionPanes& panes, AssignmentStyle style)
{
    firstSteps(panes, "table");
    writeTable(panes, [&] {
        AssignmentWriter writer(style, panes.tableStr, panes.output);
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
    writeTable(panes, [&] {
        AsmWriter writer(panes.tableStr, panes.output);
        walkPairs(panes.input, writer);
    });
    panes.input.clear();
    closingSteps(panes);
}

void cppTable(ConversionPanes& panes)
{
    firstSteps(panes, "table");
    std::string joined;
    writeTable(panes, [&] {
        CppPaneWriter writer(panes.tableStr, panes.output);
        walkPairs(panes.input, writer);
        joined = writer.closeAndJoin();
    });
    panes.input.clear();
    panes.output.clear();
    panes.output.putLine(0, joined);
    closingSteps(panes);
}

} // namespace hexquill
