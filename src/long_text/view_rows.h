#pragma once

#include <cstddef>

// Which rows of a long text the control holds for a view: a few screens
// around it, so that scrolling within them is the control's own, and other
// rows only near their ends.
namespace hexquill::long_text {

struct RowRange {
    std::size_t first = 0;
    std::size_t end = 0;
};

// The top row of a view of screen rows, as near to top as shows a full
// screen where the text has one.
std::size_t clampedTop(std::size_t top, std::size_t rowCount, std::size_t screen);
// Two screens above the view and two below it.
RowRange rowsToHold(std::size_t top, std::size_t rowCount, std::size_t screen);
// Whether the view at top lies in held with a screen to spare before and
// after it, except at the ends of the text.
bool viewFits(RowRange held, std::size_t top, std::size_t rowCount, std::size_t screen);

} // namespace hexquill::long_text
