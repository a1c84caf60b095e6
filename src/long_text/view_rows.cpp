#include "long_text/view_rows.h"

#include <algorithm>

namespace hexquill::long_text {

std::size_t clampedTop(std::size_t top, std::size_t rowCount, std::size_t screen)
{
    return std::min(top, rowCount > screen ? rowCount - screen : 0);
}

RowRange rowsToHold(std::size_t top, std::size_t rowCount, std::size_t screen)
{
    top = clampedTop(top, rowCount, screen);
    return {top > 2 * screen ? top - 2 * screen : 0, std::min(rowCount, top + 3 * screen)};
}

bool viewFits(RowRange held, std::size_t top, std::size_t rowCount, std::size_t screen)
{
    const bool roomBefore = held.first == 0 || top >= held.first + screen;
    const bool roomAfter = held.end >= rowCount || top + 2 * screen <= held.end;
    return top >= held.first && roomBefore && roomAfter;
}

} // namespace hexquill::long_text
