#pragma once

#include <string>
#include <string_view>

// Text between the engine (UTF-8) and the Windows API (UTF-16).
namespace hexquill::win32 {

std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

} // namespace hexquill::win32
