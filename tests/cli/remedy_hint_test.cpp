// The end of the converter's message that names the options letting a
// stopped reading go on or settling it. Scripts look for these words.
#include <gtest/gtest.h>

#include "cli/remedy_hint.h"
#include "tests/common/remedy_cases.h"

using namespace hexquill;
using hexquill::test::RemedyCase;

namespace {

class RemedyHintTest : public testing::TestWithParam<RemedyCase> {};

TEST_P(RemedyHintTest, NamesTheConvertersOptions)
{
    const RemedyCase& c = GetParam();
    EXPECT_EQ(remedyHint(DumpError(3, "the problem", c.remedy, c.formats)), c.converterHint);
}

INSTANTIATE_TEST_SUITE_P(Remedies, RemedyHintTest, testing::ValuesIn(test::kRemedyCases),
                         [](const auto& info) { return test::remedyCaseName(info.param); });

} // namespace
