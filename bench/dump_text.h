#pragma once

#include <cstdint>
#include <string>

// Dump text as a debugger shows it: 8 bytes a line, with address and ASCII
// columns, bytes from a fixed pseudo-random sequence.
inline std::string makeDumpText(std::size_t lines, std::size_t firstLine = 0)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(lines * 44);
    std::uint32_t state = 0x12345678u + static_cast<std::uint32_t>(firstLine);
    for (std::size_t i = 0; i < lines; ++i) {
        const std::uint32_t address = 0x00401000u + static_cast<std::uint32_t>((firstLine + i) * 8);
        for (int shift = 28; shift >= 0; shift -= 4)
            text += hex[(address >> shift) & 0xFu];
        text += ' ';
        std::string ascii;
        for (int b = 0; b < 8; ++b) {
            state = state * 1664525u + 1013904223u;
            const unsigned byte = state >> 24;
            text += ' ';
            text += hex[byte >> 4];
            text += hex[byte & 0xFu];
            ascii += (byte >= 0x20 && byte < 0x7F) ? static_cast<char>(byte) : '.';
        }
        text += "  ";
        text += ascii;
        text += '\n';
    }
    return text;
}
