// The end of the converter's message that names the options letting a
// stopped reading go on or settling it. Scripts look for these words.
#include <gtest/gtest.h>

#include "remedy_hint.h"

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
    {"gap", DumpRemedy::JoinOrFillGaps, {}, " (--gaps join or --gaps fill=XX to go on)"},
    {"overlap", DumpRemedy::JoinGaps, {}, " (--gaps join to go on)"},
    {"unreadable", DumpRemedy::FillUnreadable, {}, " (--fill XX to go on)"},
    {"strict", DumpRemedy::NotStrict, {}, " (--strict)"},
    {"nothing_recognised", DumpRemedy::NameTheFormat, {}, " (--from names the format)"},
    {"two_readings", DumpRemedy::NameTheFormat, {"xxd", "r2"}, "; --from xxd or --from r2 settles it"},
    {"named_format_reads_nothing", DumpRemedy::DetectTheFormat, {}, " (--from auto tells the format)"},
    {"byte_order", DumpRemedy::ChooseByteOrder, {}, "; --endian big reads them as written, --endian little as xxd -e"},
};

class RemedyHintTest : public testing::TestWithParam<HintCase> {};

TEST_P(RemedyHintTest, NamesTheConvertersOptions)
{
    const HintCase& c = GetParam();
    EXPECT_EQ(remedyHint(DumpError(3, "the problem", c.remedy, c.formats)), c.hint);
}

INSTANTIATE_TEST_SUITE_P(Remedies, RemedyHintTest, testing::ValuesIn(kHintCases),
                         [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

} // namespace
