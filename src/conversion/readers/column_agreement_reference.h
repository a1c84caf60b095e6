#pragma once

#include <cstddef>
#include <cstdint>

namespace hexquill::dump {

// Whether an ASCII column shows a byte as itself.
inline bool printableAscii(std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

// The plain reference check of an ASCII column that shows one character a
// byte: each byte from 0x20 to 0x7E as itself, every other byte as '.'. The
// vector check (column_agreement_sse2.h) must give the same answer for every
// column.
inline bool columnAgreesReference(const std::uint8_t* bytes, const unsigned char* shown, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (shown[i] != (printableAscii(bytes[i]) ? bytes[i] : '.'))
            return false;
    }
    return true;
}

} // namespace hexquill::dump
