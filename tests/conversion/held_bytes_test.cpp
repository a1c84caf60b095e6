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

// Appended in small pieces, past the doubling on the heap and past each
// step of page memory, the store holds every byte in place after every
// append; cut short, added to and released, it holds what was left.
TEST(HeldBytes, KeepsEveryByteWhileItGrows)
{
    for (const std::size_t step : {kStep, 16 * kStep}) {
        SCOPED_TRACE(step);
        HeldBytes held(step);
        const std::string text = numbered(10 * kStep + 123);
        for (std::size_t at = 0; at < text.size(); at += 40) {
            held.append(std::string_view(text).substr(at, 40));
            ASSERT_EQ(held.view(), std::string_view(text).substr(0, at + 40)) << "after " << at + 40 << " bytes";
        }
        held.truncate(5);
        held.append("+");
        EXPECT_EQ(held.view(), text.substr(0, 5) + "+");
        held.release();
        EXPECT_EQ(held.size(), 0u);
        EXPECT_EQ(held.view(), "");
        held.append("again");
        EXPECT_EQ(held.view(), "again");
    }
}

TEST(HeldBytes, ReservingKeepsTheBytesHeldAndTakesWhatWasReserved)
{
    HeldBytes held(kStep);
    held.append("0x55,");
    held.reserve(3 * kStep + 1);
    EXPECT_EQ(held.view(), "0x55,");
    const std::string text = numbered(3 * kStep + 1);
    held.append(std::string_view(text).substr(5));
    EXPECT_EQ(held.view(), "0x55," + text.substr(5));
}

} // namespace
