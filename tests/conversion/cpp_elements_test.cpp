#include <gtest/gtest.h>

#include <string>

#include "conversion/streaming/cpp_elements.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

struct ElementsCase {
    const char* name;
    std::size_t count;
};

void PrintTo(const ElementsCase& c, std::ostream* os) { *os << c.name; }

// Around the vector path's steps of eight, and the longest run the table keeps.
const ElementsCase kElementsCases[] = {
    {"none", 0}, {"one", 1}, {"seven", 7}, {"eight", 8}, {"nine", 9}, {"sixteen", 16}, {"seventeen", 17},
    {"longest_run", 255},
};

// Pairs of every character the table may keep, not only hex digits.
std::string pairsOf(std::size_t count)
{
    std::string pairs;
    for (std::size_t i = 0; i < 2 * count; ++i)
        pairs.push_back(static_cast<char>(i * 37 + 11));
    return pairs;
}

std::string expectedElements(const std::string& pairs)
{
    std::string elements;
    for (std::size_t at = 0; at < pairs.size(); at += 2)
        elements += "0x" + pairs.substr(at, 2) + ",";
    return elements;
}

// What one path writes, in a buffer with marks around it that must stay.
std::string written(const std::string& pairs, bool ssse3)
{
    const std::size_t count = pairs.size() / 2;
    std::string buffer(5 * count + 32, '#');
    char* end = writeCppElements(buffer.data() + 16, pairs.data(), count, ssse3);
    EXPECT_EQ(end, buffer.data() + 16 + 5 * count);
    EXPECT_EQ(buffer.substr(0, 16), std::string(16, '#'));
    EXPECT_EQ(buffer.substr(16 + 5 * count), std::string(16, '#'));
    return buffer.substr(16, 5 * count);
}

class CppElementsTest : public testing::TestWithParam<ElementsCase> {};

TEST_P(CppElementsTest, Reference)
{
    const std::string pairs = pairsOf(GetParam().count);
    EXPECT_EQ(written(pairs, false), expectedElements(pairs));
}

TEST_P(CppElementsTest, VectorPathWritesTheSame)
{
    if (!Kernels::best().ssse3)
        GTEST_SKIP() << "no SSSE3 kernels in this build or on this processor";
    const std::string pairs = pairsOf(GetParam().count);
    EXPECT_EQ(written(pairs, true), expectedElements(pairs));
}

INSTANTIATE_TEST_SUITE_P(Counts, CppElementsTest, testing::ValuesIn(kElementsCases),
                         hexquill::test::CaseName());

} // namespace
