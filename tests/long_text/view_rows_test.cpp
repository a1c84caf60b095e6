/*
 * Tests the arithmetic for which rows the control holds around the view. clampedTop keeps a top
 * row within the last screen of rows. rowsToHold picks the rows to hold around a top, and viewFits
 * tells whether a top still has those rows around it.
 */
#include "long_text/view_rows.h"
#include "tests/common/test_names.h"

#include <gtest/gtest.h>

namespace {

using namespace hexquill::long_text;

struct HoldCase {
    const char* name;
    std::size_t top;
    std::size_t rowCount;
    std::size_t screen;
    std::size_t clampedTop;
    std::size_t first;
    std::size_t end;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class ViewRowsHoldTest : public testing::TestWithParam<HoldCase> {};

// A view at top holds two screens above it and two below, within the text;
// it fits them until it comes within a screen of an end that is not the
// text's.
TEST_P(ViewRowsHoldTest, HoldsScreensAroundTheViewAndFitsThem)
{
    const HoldCase& c = GetParam();
    // Past the end, top 5000 clamps to 1000 - 10 = 990. With fewer rows than a screen, the top
    // clamps to 0.
    EXPECT_EQ(clampedTop(c.top, c.rowCount, c.screen), c.clampedTop);
    const RowRange held = rowsToHold(c.top, c.rowCount, c.screen);
    // In the middle, the rows held run from 500 - 2 * 10 = 480 to 500 + 3 * 10 = 530: the screen
    // itself plus two screens below it.
    EXPECT_EQ(held.first, c.first);
    EXPECT_EQ(held.end, c.end);
    EXPECT_TRUE(viewFits(held, c.clampedTop, c.rowCount, c.screen));
}

INSTANTIATE_TEST_SUITE_P(, ViewRowsHoldTest,
    testing::Values(
        HoldCase{"at_the_start", 0, 1000, 10, 0, 0, 30},
        HoldCase{"in_the_middle", 500, 1000, 10, 500, 480, 530},
        HoldCase{"past_the_end", 5000, 1000, 10, 990, 970, 1000},
        HoldCase{"shorter_than_a_screen", 3, 5, 10, 0, 0, 5}),
    hexquill::test::CaseName());

TEST(ViewRowsTest, DoesNotFitAViewNearAnEndOfTheRowsHeldThatIsNotTheTexts)
{
    const RowRange held{480, 530};
    // At 490 exactly one screen, 10 rows, lies above within 480. At 510, 530 - 520 = 10 rows lie
    // below.
    EXPECT_TRUE(viewFits(held, 490, 1000, 10));
    EXPECT_TRUE(viewFits(held, 510, 1000, 10));
    EXPECT_FALSE(viewFits(held, 489, 1000, 10)) << "less than a screen above";
    EXPECT_FALSE(viewFits(held, 511, 1000, 10)) << "less than a screen below";
    EXPECT_TRUE(viewFits({0, 30}, 0, 1000, 10)) << "the start of the text";
    EXPECT_TRUE(viewFits({970, 1000}, 990, 1000, 10)) << "the end of the text";
}

} // namespace
