#include <gtest/gtest.h>

#include "table_options/ini_text.h"
#include "tests/common/test_names.h"

namespace hexquill::options {
namespace {

struct IniCase {
    const char* what;
    std::string_view text;
    std::vector<IniEntry> entries;
};

void PrintTo(const IniCase& c, std::ostream* os) { *os << c.what; }

class IniReading : public testing::TestWithParam<IniCase> {};

TEST_P(IniReading, GivesTheEntriesThatRead)
{
    EXPECT_EQ(readIni(GetParam().text), GetParam().entries);
}

const IniCase kIniCases[] = {
    {"plain", "[table]\nname=data\ncase=upper\n", {{"table", "name", "data"}, {"table", "case", "upper"}}},
    {"blanks around names and values", "  [ table ]  \n\t name =  my data \t\n",
     {{"table", "name", "my data"}}},
    {"CR LF, lone CR and no last line end", "[a]\r\nx=1\ry=2\r\n\nz=3", {{"a", "x", "1"}, {"a", "y", "2"}, {"a", "z", "3"}}},
    {"byte order mark", "\xEF\xBB\xBF[a]\nx=1\n", {{"a", "x", "1"}}},
    {"comments", "; note\n# note\n[a]\n;x=1\nx=2\n", {{"a", "x", "2"}}},
    {"keys before any section", "x=1\n[a]\ny=2\n", {{"", "x", "1"}, {"a", "y", "2"}}},
    {"an equals sign in the value", "[a]\ngaps=fill=00\n", {{"a", "gaps", "fill=00"}}},
    {"an empty value", "[a]\nper-line=\n", {{"a", "per-line", ""}}},
    {"damaged lines are passed over", "[a\nno equals\n=no key\n[b]\nx=1\n\x01\xFF\n",
     {{"b", "x", "1"}}},
    {"a section header that does not close keeps the last section", "[a]\n[b\nx=1\n", {{"a", "x", "1"}}},
    {"empty text", "", {}},
    {"a NUL in a value stays", std::string_view("[a]\nx=1\0002\n", 10), {{"a", "x", std::string("1\0" "2", 3)}}},
};

INSTANTIATE_TEST_SUITE_P(Texts, IniReading, testing::ValuesIn(kIniCases), hexquill::test::CaseName());

TEST(IniWriting, ReadsBackAsWritten)
{
    const std::vector<IniEntry> entries{
        {"table", "from", "auto"}, {"table", "gaps", "fill=FF"}, {"table", "per-line", ""}, {"other", "x", "1"}};
    const std::string text = writeIni(entries);
    EXPECT_EQ(text, "[table]\nfrom=auto\ngaps=fill=FF\nper-line=\n\n[other]\nx=1\n");
    EXPECT_EQ(readIni(text), entries);
}

TEST(IniWriting, LineEndsInAValueCannotMakeLinesOfTheirOwn)
{
    const std::string text = writeIni({{"table", "name", "a\n[evil]\rb"}});
    const std::vector<IniEntry> expected{{"table", "name", "a [evil] b"}};
    EXPECT_EQ(readIni(text), expected);
}

TEST(IniValue, TheLastEntryOfTheSectionAndKeyWins)
{
    const std::vector<IniEntry> entries = readIni("[table]\nname=a\n[other]\nname=b\n[table]\nname=c\n");
    EXPECT_EQ(iniValue(entries, "table", "name"), "c");
    EXPECT_EQ(iniValue(entries, "other", "name"), "b");
    EXPECT_EQ(iniValue(entries, "table", "from"), std::nullopt);
    EXPECT_EQ(iniValue(entries, "TABLE", "name"), std::nullopt);
}

} // namespace
} // namespace hexquill::options
