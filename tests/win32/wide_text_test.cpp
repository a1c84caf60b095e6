#include "wide_text.h"

#include <gtest/gtest.h>

namespace {

using hexquill::win32::toUtf8;
using hexquill::win32::toWide;
using hexquill::win32::withLoneCrAsLf;

struct LineEndCase {
    const char* name;
    std::string_view text;
    std::string_view forEngine;
};

class LoneCrTest : public testing::TestWithParam<LineEndCase> {};

TEST_P(LoneCrTest, EveryLoneCrBecomesLfAndNothingElseChanges)
{
    EXPECT_EQ(withLoneCrAsLf(GetParam().text), GetParam().forEngine);
}

INSTANTIATE_TEST_SUITE_P(, LoneCrTest,
    testing::Values(LineEndCase{"empty", "", ""},
                    LineEndCase{"lf_kept", "a\nb\n", "a\nb\n"},
                    LineEndCase{"crlf_kept", "a\r\nb\r\n", "a\r\nb\r\n"},
                    LineEndCase{"lone_cr", "a\rb\r", "a\nb\n"},
                    LineEndCase{"cr_before_crlf", "a\r\r\nb", "a\n\r\nb"},
                    LineEndCase{"mixed", "a\rb\r\nc\nd", "a\nb\r\nc\nd"}),
    [](const auto& info) { return info.param.name; });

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
