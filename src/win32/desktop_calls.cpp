#include "win32/desktop_calls.h"

namespace hexquill::win32 {

DesktopCalls& desktopCalls()
{
    static DesktopCalls calls;
    return calls;
}

} // namespace hexquill::win32
