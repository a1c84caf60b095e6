#pragma once

namespace hexquill::qt {

// Makes the toolkit's error box follow the window's rules: the application's
// title, from the executable's file name, as its caption, and the message
// with its full stop as its text.
void useWindowErrorBox();

} // namespace hexquill::qt
