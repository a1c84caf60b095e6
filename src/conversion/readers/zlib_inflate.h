#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hexquill::dump {

// Inflates a zlib stream (a deflate stream with its header and Adler-32 sum)
// that holds exactly size bytes, into out. Returns what is wrong with it, or
// nothing when it inflates to those bytes and its sum agrees.
std::string inflateZlib(std::span<const std::uint8_t> in, std::uint64_t size, std::vector<std::uint8_t>& out);

} // namespace hexquill::dump
