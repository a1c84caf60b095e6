#pragma once

#include <string>
#include <string_view>

#include "conversion/utf8_text.h"

// Text between the engine (UTF-8) and the Windows API (UTF-16): the engine's
// one conversion, under the names the window's code reads best with.
namespace hexquill::win32 {

inline std::wstring toWide(std::string_view utf8) { return toUtf16(utf8); }
using hexquill::toUtf8;

} // namespace hexquill::win32
