#pragma once

#include <string>
#include <string_view>

namespace hexquill {

// A name as messages show it: in single quotes, the way a POSIX shell would
// read it back. A quote is written \', and control characters (C0, DEL, C1)
// and bytes that are not UTF-8 are written in $'...' with C escapes, so that
// no name can end a message early or make up a line of its own:
//   dump.txt -> 'dump.txt'    a<LF>b -> 'a'$'\n''b'    it's -> 'it'\''s'
std::string quoteName(std::string_view name);

} // namespace hexquill
