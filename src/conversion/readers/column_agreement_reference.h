#pragma once

#include <cstddef>
#include <cstdint>

namespace hexquill::dump {

// The plain reference check of an ASCII column that shows one character a
// byte: each byte from 0x20 to 0x7E as itself, every other byte as '.'. The
// vector check (column_agreement_sse2.h) must give the same answer for every
// column.
inline bool columnAgreesReference(const std::uint8_t* bytes, const unsigned char* shown, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const bool prints = bytes[i] >= 0x20 && bytes[i] < 0x7F;
        if (shown[i] != (prints ? bytes[i] : '.'))
            return false;
    }
    return true;
}

} // namespace hexquill::dump
