#pragma once

#include <string>

#include "conversion/text_pane.h"

namespace hexquill {

// What a conversion works on: three panes and the caller's work string.
struct ConversionPanes {
    TextPane& input;  // the pasted dump lines
    TextPane& output; // receives the table
    TextPane& saved;  // copy of the input, kept after the conversion
    // Ends holding the table's name, or for the assembler table the last
    // line built.
    std::string& workText;
};

// The four conversions of the Convert menu, done the plain way on the panes:
// the reference procedure that the streaming converter (stream_converter.h),
// and the tables' byte writers (trivo_table_writer.h) on a Trivo dump of their
// bytes, are checked against, in the tests and by fuzzing. Each empties the output,
// saves the input, cuts every input line down to its hex digits, writes its
// table and puts the input back as it was.
//
// When the output would pass its pane's capacity the CapacityExceeded goes on
// to the caller: the output keeps what was written, and the input pane is put
// back from the saved copy first, so the pasted text is never lost.
void delphiTable(ConversionPanes& panes);
void vbTable(ConversionPanes& panes);
void asmTable(ConversionPanes& panes);
void cppTable(ConversionPanes& panes);

} // namespace hexquill
