#pragma once

#include <string>

#include "text_pane.h"

namespace hexquill {

// Brings a page of the window to the front; index 1 is the output page.
class PageSelector {
public:
    virtual ~PageSelector() = default;
    virtual void selectPage(int index) = 0;
};

inline constexpr int kOutputPage = 1;

// What a conversion works on: the window's three panes, its page control and
// the table-name string.
struct ConversionPanes {
    TextPane& input;  // the pasted dump lines
    TextPane& output; // receives the table
    TextPane& saved;  // hidden copy of the input, kept after the conversion
    PageSelector& pages;
    std::string& tableStr;
};

// The four conversions of the Convert menu, done the plain way on the panes:
// the reference procedure that the streaming converter (stream_converter.h)
// is checked against, in the tests and by fuzzing. Each empties the output,
// saves the input, cuts every input line down to its hex digits, writes its
// table, selects the output page and puts the input back as it was.
//
// When the output pane runs out of capacity the PaneError goes on to the
// caller: the output keeps what was written, the page stays where it was, and
// the input pane is put back from the saved copy first, so the pasted text is
// never lost.
void delphiTable(ConversionPanes& panes);
void vbTable(ConversionPanes& panes);
void asmTable(ConversionPanes& panes);
void cppTable(ConversionPanes& panes);

} // namespace hexquill
