#include "win32/wide_text.h"

#include <gtest/gtest.h>

namespace {

using hexquill::win32::toUtf8;
using hexquill::win32::toWide;

TEST(WideTextTest, Utf8AndUtf16CarryEveryCharacterBothWays)
{
    // NBSP, line and paragraph separator, a character outside the BMP.
    const std::string text = "a\xC2\xA0" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d\xF0\x9F\x98\x80";
    const std::wstring wide = toWide(text);
    EXPECT_EQ(wide, std::wstring(L"a\u00A0b\u2028c\u2029d\U0001F600"));
    EXPECT_EQ(toUtf8(wide), text);
    EXPECT_EQ(toUtf8(L""), "");
}

} // namespace
