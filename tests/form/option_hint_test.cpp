// The end of the error box's text that names the table option letting a
// stopped reading go on, in the dialog's own words.
#include <gtest/gtest.h>

#include "option_hint.h"

using namespace hexquill;

namespace {

struct HintCase {
    const char* name;
    DumpRemedy remedy;
    std::vector<std::string> formats;
    std::string_view hint;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

const HintCase kHintCases[] = {
    {"none", DumpRemedy::None, {}, ""},
    {"gap", DumpRemedy::JoinOrFillGaps, {}, " (to go on: Table options, Gaps in the addresses: Join or Fill with)"},
    {"overlap", DumpRemedy::JoinGaps, {}, " (to go on: Table options, Gaps in the addresses: Join)"},
    {"unreadable", DumpRemedy::FillUnreadable, {}, " (to go on: Table options, Unreadable bytes (?\?): Fill with)"},
    {"nothing_recognised", DumpRemedy::NameTheFormat, {}, " (Table options, Input format names the format)"},
    {"two_readings", DumpRemedy::NameTheFormat, {"xxd", "r2"}, " (Table options, Input format: xxd or r2 settles it)"},
    {"named_format_reads_nothing", DumpRemedy::DetectTheFormat, {},
     " (Table options, Input format: Auto finds the format)"},
    // The window offers neither.
    {"strict", DumpRemedy::NotStrict, {}, ""},
    {"byte_order", DumpRemedy::ChooseByteOrder, {}, ""},
};

class OptionHintTest : public testing::TestWithParam<HintCase> {};

TEST_P(OptionHintTest, NamesTheTableOption)
{
    const HintCase& c = GetParam();
    EXPECT_EQ(form::optionHint(DumpError(3, "the problem", c.remedy, c.formats)), c.hint);
}

INSTANTIATE_TEST_SUITE_P(Remedies, OptionHintTest, testing::ValuesIn(kHintCases),
                         [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

} // namespace
