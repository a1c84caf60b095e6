#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hexquill::dump {

// The ASCII column of Windows tools (x64dbg, IDA, PowerShell's Format-Hex),
// which show a byte beyond ASCII as its character in Windows-1252 (Latin-1
// above 0x9F), and one that does not print as '.', '?', U+FFFD or, for 00,
// a blank. A printable ASCII byte is shown as itself. The first character
// that contradicts its byte, as a message naming both; empty when none does.
std::string codepageContradiction(std::span<const std::uint8_t> bytes, std::string_view column);

} // namespace hexquill::dump
