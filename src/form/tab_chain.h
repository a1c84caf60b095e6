#pragma once

#include <vector>

#include "form/form_design.h"

namespace hexquill::form {

// The controls the Tab key goes through, in order: the design's components
// walked parent before children, the children of each parent by their tab
// order, keeping those that are visible and take part in the tab order. A
// window skips the ones on a page that is not shown.
std::vector<const ComponentDesign*> tabChain();

} // namespace hexquill::form
