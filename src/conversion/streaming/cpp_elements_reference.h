#pragma once

#include <cstddef>

namespace hexquill {

// The plain reference: "0xPP," for each of count two-character pairs that
// lie one after another at pairs, written at out; returns the end.
inline char* writeCppElementsReference(char* out, const char* pairs, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, pairs += 2, out += 5) {
        out[0] = '0';
        out[1] = 'x';
        out[2] = pairs[0];
        out[3] = pairs[1];
        out[4] = ',';
    }
    return out;
}

} // namespace hexquill
