// The end of the error box's text that names the table option letting a
// stopped reading go on, in the dialog's own words.
#include <gtest/gtest.h>

#include "form/option_hint.h"
#include "tests/common/remedy_cases.h"

using namespace hexquill;
using hexquill::test::RemedyCase;

namespace {

class OptionHintTest : public testing::TestWithParam<RemedyCase> {};

TEST_P(OptionHintTest, NamesTheTableOption)
{
    const RemedyCase& c = GetParam();
    EXPECT_EQ(form::optionHint(DumpError(3, "the problem", c.remedy, c.formats)), c.windowHint);
}

INSTANTIATE_TEST_SUITE_P(Remedies, OptionHintTest, testing::ValuesIn(test::kRemedyCases),
                         [](const auto& info) { return test::remedyCaseName(info.param); });

} // namespace
