#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dump_text.h"

// Decoding the bytes of a line whose hex digits stand at known places (each
// byte's two digits, in memory order): the plain reference reads them one by
// one; with SSSE3 (checked at run time, the build's baseline being SSE2) each
// step shuffles up to eight bytes' digits out of two 16-character windows of
// the line and decodes them together. HEXQUILL_SCALAR_ONLY leaves the vector
// version out.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && !defined(HEXQUILL_SCALAR_ONLY)
#define HEXQUILL_VECTOR_DIGIT_GATHER 1
#else
#define HEXQUILL_VECTOR_DIGIT_GATHER 0
#endif

namespace hexquill::dump {

inline constexpr bool kVectorDigitGatherBuilt = HEXQUILL_VECTOR_DIGIT_GATHER;

// One step: the digits of up to eight bytes, all within the 32 characters
// from `from`.
struct GatherStep {
    std::uint16_t from = 0;
    std::uint16_t firstByte = 0;   // the step's first byte among the line's
    std::uint16_t usedLanes = 0;   // two bits a byte the step gives
    std::array<std::uint8_t, 16> low{}, high{}; // shuffles of the windows at from and from + 16; 0x80: none
};

struct DigitGather {
    std::vector<GatherStep> steps;
    std::size_t reach = 0; // how far past the line's start the steps read
    bool vector = false;   // whether the steps run here: built, planned and the processor has SSSE3
};

// The steps for bytes whose digits stand at nibbles[2 * i] and nibbles[2 * i + 1].
DigitGather planDigitGather(std::span<const std::uint16_t> nibbles);

// The plain reference: false when a digit is no hex digit.
inline bool gatherHexBytesReference(const unsigned char* line, const std::uint16_t* nibbles, std::size_t count,
                                    std::uint8_t* out)
{
    const signed char* values = detail::kHexValues.data();
    int notHex = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = values[line[nibbles[2 * i]]];
        const int low = values[line[nibbles[2 * i + 1]]];
        notHex |= high | low;
        out[i] = static_cast<std::uint8_t>((high & 15) << 4 | (low & 15));
    }
    return notHex >= 0;
}

#if HEXQUILL_VECTOR_DIGIT_GATHER
// Whether this processor runs gatherHexBytesSsse3.
bool digitGatherSsse3Runs();
// Writes eight bytes at each step's first byte, so out must have room for
// seven more than the line's bytes; line must be readable to the plan's reach.
bool gatherHexBytesSsse3(const unsigned char* line, const GatherStep* steps, std::size_t stepCount, std::uint8_t* out);
#endif

// The bytes of a line, by the plan's steps where they run and useVector is
// true, else by the reference. out has room for 7 bytes more than the line's,
// and line may be read up to the plan's reach.
inline bool gatherHexBytes(const unsigned char* line, std::span<const std::uint16_t> nibbles,
                           [[maybe_unused]] const DigitGather& plan, std::uint8_t* out,
                           [[maybe_unused]] bool useVector = true)
{
#if HEXQUILL_VECTOR_DIGIT_GATHER
    if (useVector && plan.vector)
        return gatherHexBytesSsse3(line, plan.steps.data(), plan.steps.size(), out);
#endif
    return gatherHexBytesReference(line, nibbles.data(), nibbles.size() / 2, out);
}

} // namespace hexquill::dump
