#pragma once

#include <string>
#include <string_view>

// Text between the engine (UTF-8) and the Windows API (UTF-16).
namespace hexquill::win32 {

std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// The text with every CR that is not followed by LF turned into LF, so that
// LF, CR LF and a lone CR each end one line for the engine. The rich edit
// control ends its paragraphs with a lone CR.
std::string withLoneCrAsLf(std::string_view text);

} // namespace hexquill::win32
