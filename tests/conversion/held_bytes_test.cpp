#include <gtest/gtest.h>

#include <string>

#include "conversion/streaming/held_bytes.h"

using namespace hexquill;

namespace {

constexpr std::size_t kStep = 4096;

// Distinct bytes, so that a misplaced copy shows.
std::string numbered(std::size_t bytes)
{
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += std::to_string(i) + ",";
    text.resize(bytes);
    return text;
}

// Doubling from 4 KiB, the store asks for a whole step once it holds more
// than half of one.
TEST(HeldBytes, GrowsOnTheHeapWhileItNeedsLessThanAStep)
{
    const std::size_t step = 16 * kStep;
    HeldBytes held(step);
    const std::string text = numbered(step / 2);
    for (std::size_t at = 0; at < text.size(); at += 40)
        held.append(std::string_view(text).substr(at, 40));
    EXPECT_FALSE(held.inPageMemory());
    EXPECT_EQ(held.view(), text);
}

// From one step on the bytes move to page memory, which then grows by whole
// steps, past its first size, keeping every byte.
TEST(HeldBytes, GrowsInPageMemoryKeepingItsBytes)
{
    HeldBytes held(kStep);
    const std::string text = numbered(10 * kStep + 123);
    std::size_t firstPages = 0;
    for (std::size_t at = 0; at < text.size(); at += 40) {
        held.append(std::string_view(text).substr(at, 40));
        if (!held.inPageMemory()) {
            ASSERT_EQ(firstPages, 0u) << "left page memory at " << at;
            continue;
        }
        ASSERT_EQ(held.capacity() % kStep, 0u) << "at " << at;
        if (firstPages == 0)
            firstPages = held.capacity();
    }
    EXPECT_GT(firstPages, 0u);
    EXPECT_GT(held.capacity(), 2 * firstPages);
    EXPECT_EQ(held.view(), text);

    held.truncate(5);
    held.append("+");
    EXPECT_EQ(held.view(), text.substr(0, 5) + "+");
    held.release();
    EXPECT_EQ(held.size(), 0u);
    EXPECT_FALSE(held.inPageMemory());
}

TEST(HeldBytes, ReservingAStepOrMoreTakesPageMemoryAtOnce)
{
    HeldBytes held(kStep);
    held.append("0x55,");
    held.reserve(3 * kStep + 1);
    EXPECT_TRUE(held.inPageMemory());
    EXPECT_EQ(held.capacity(), 4 * kStep);
    EXPECT_EQ(held.view(), "0x55,");
}

} // namespace
