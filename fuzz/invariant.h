#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with a message when a property that holds for every input
// does not; libFuzzer then saves the input.
inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
