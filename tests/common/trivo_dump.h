#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

// The Trivo dump of bytes: eight bytes to a line, each an upper-case pair
// after the address and two blanks. The four tables that the pane procedure
// makes of it are what the tables' byte writers write for the bytes.
inline std::string trivoDumpOf(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string dump;
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        for (int shift = 28; shift >= 0; shift -= 4)
            dump += kDigits[(at >> shift) & 15];
        dump += ' ';
        for (std::size_t i = at; i < std::min(bytes.size(), at + 8); ++i) {
            dump += ' ';
            dump += kDigits[bytes[i] >> 4];
            dump += kDigits[bytes[i] & 15];
        }
        dump += '\n';
    }
    return dump;
}
