/*
 * Splits a line's bytes into gather steps. From each step's first byte it takes up to eight bytes,
 * dropping one at a time until their digits lie within 32 characters. It then records each digit's
 * place as a lane in one of the two 16-character window shuffles.
 */
#include "conversion/readers/digit_gather.h"

#include <algorithm>

namespace hexquill::dump {

DigitGather planDigitGather(std::span<const std::uint16_t> nibbles)
{
    DigitGather plan;
    const std::size_t count = nibbles.size() / 2;
    for (std::size_t first = 0; first < count;) {
        // As many bytes as fit the two windows, up to eight.
        std::size_t bytes = std::min<std::size_t>(8, count - first);
        std::uint16_t lowest = 0, highest = 0;
        for (;; --bytes) {
            const auto digits = nibbles.subspan(2 * first, 2 * bytes);
            lowest = *std::min_element(digits.begin(), digits.end());
            highest = *std::max_element(digits.begin(), digits.end());
            if (highest - lowest < 32)
                break;
            // If a single byte's two digits are 32 or more characters apart, the whole plan comes
            // back empty, and callers fall back to the reference.
            if (bytes == 1)
                return {};
        }
        GatherStep step;
        step.from = lowest;
        step.firstByte = static_cast<std::uint16_t>(first);
        step.low.fill(0);
        step.high.fill(0x80);
        for (std::size_t lane = 0; lane < 2 * bytes; ++lane) {
            const std::size_t offset = nibbles[2 * first + lane] - lowest;
            // For example, with lowest 40, a digit at 57 gives offset 17: the low lane is 0x80 and
            // the high lane is 1, so only the second window supplies it.
            if (offset < 16) {
                step.low[lane] = static_cast<std::uint8_t>(offset);
            } else {
                step.low[lane] = 0x80;
                step.high[lane] = static_cast<std::uint8_t>(offset - 16);
            }
        }
        plan.reach = std::max<std::size_t>(plan.reach, lowest + 32u);
        plan.steps.push_back(step);
        first += bytes;
    }
    return plan;
}

} // namespace hexquill::dump
