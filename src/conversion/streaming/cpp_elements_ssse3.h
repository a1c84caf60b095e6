#pragma once

#include <cstddef>

namespace hexquill {

// The same as writeCppElementsReference, eight elements at a time by byte
// shuffles; only for processors with SSSE3.
char* writeCppElementsSsse3(char* out, const char* pairs, std::size_t count);

} // namespace hexquill
