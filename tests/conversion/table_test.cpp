#include <gtest/gtest.h>

#include <string>

#include "../common/conversion_cases.h"
#include "../common/counted_cpp_table.h"
#include "conversion_frame.h"
#include "stream_converter.h"

using namespace hexquill;

namespace {

struct NoPages : PageSelector {
    void selectPage(int) override {}
};

using Entry = void (*)(ConversionPanes&);

std::string convertInPanes(Entry entry, std::string_view input)
{
    TextPane in = TextPane::fromText(input), out, saved;
    NoPages pages;
    std::string tableStr;
    ConversionPanes panes{in, out, saved, pages, tableStr};
    entry(panes);
    return out.text();
}

// Feeds the text one byte at a time, so that every line is split across chunks.
std::string convertByteByByte(TableKind kind, std::string_view input)
{
    StringSink sink;
    StreamConverter converter(kind, sink);
    for (char c : input)
        converter.feed(std::string_view(&c, 1));
    converter.finish();
    return sink.text;
}

class TableTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(TableTest, PaneConversionsWriteTheExpectedTables)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(convertInPanes(&asmTable, c.input), c.asmTable);
    EXPECT_EQ(convertInPanes(&cppTable, c.input), c.cppTable);
    EXPECT_EQ(convertInPanes(&delphiTable, c.input), c.delphiTable);
    EXPECT_EQ(convertInPanes(&vbTable, c.input), c.vbTable);
}

TEST_P(TableTest, StreamConversionsWriteTheSameTables)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(convertText(TableKind::Asm, c.input), c.asmTable);
    EXPECT_EQ(convertText(TableKind::Cpp, c.input), c.cppTable);
    EXPECT_EQ(convertText(TableKind::Delphi, c.input), c.delphiTable);
    EXPECT_EQ(convertText(TableKind::Vb, c.input), c.vbTable);
    EXPECT_EQ(convertByteByByte(TableKind::Asm, c.input), c.asmTable);
    EXPECT_EQ(convertByteByByte(TableKind::Cpp, c.input), c.cppTable);
}

INSTANTIATE_TEST_SUITE_P(Cases, TableTest, testing::ValuesIn(kConversionCases),
                         [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

std::string hundredByteDump()
{
    std::string dump;
    for (int line = 0; line < 13; ++line) {
        dump += "0040100" + std::to_string(line % 10) + " ";
        for (int b = 0; b < 8 && line * 8 + b < 100; ++b)
            dump += " AB";
        dump += '\n';
    }
    return dump;
}

TEST(TableSize, IsWrittenInFullDecimal)
{
    const std::string cpp = convertInPanes(&cppTable, hundredByteDump());
    EXPECT_TRUE(cpp.starts_with(" BYTE table[100] = {0xAB,0xAB,")) << cpp.substr(0, 40);
    EXPECT_TRUE(cpp.ends_with(",0xAB,0xAB}"));
    EXPECT_EQ(cpp.size(), 17u + 3u + 5u * 100u);

    const std::string delphi = convertInPanes(&delphiTable, hundredByteDump());
    EXPECT_TRUE(delphi.ends_with("\ntable[99] := $AB;\ntable[100] := $AB;\n"));
    EXPECT_EQ(convertText(TableKind::Delphi, hundredByteDump()), delphi);
    EXPECT_EQ(convertText(TableKind::Cpp, hundredByteDump()), cpp);
}

TEST(TableSize, LineLengthsFollowTheNumberOfDigits)
{
    // A full line gives a db line of 42 characters.
    EXPECT_EQ(convertText(TableKind::Asm, "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n").size(), 42u + 1u);
}

} // namespace

namespace {

// Lines drawn from the characters that steer the cutting and the walk (blank,
// tab, comma, CR, a two-byte character, a stray byte), some of them laid out
// as full dump lines: the stream and the pane conversions must agree on all.
std::string mixedDump(unsigned seed, int lines)
{
    static const char* const pieces[] = {" ", "A", "0", "f", "\t", ",", "\r", "\xC3\xA9", "\x80", "  "};
    std::string text;
    unsigned state = seed;
    const auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    for (int i = 0; i < lines; ++i) {
        if (next(3) == 0) {
            text += "00401000  55 8B EC 83 C4 F0 B8 00  U.......";
        } else {
            const unsigned length = next(45);
            for (unsigned c = 0; c < length; ++c)
                text += pieces[next(std::size(pieces))];
        }
        text += next(4) == 0 ? "\r\n" : "\n";
    }
    return text;
}

TEST(StreamAgreesWithPanes, OnMixedInput)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::string dump = mixedDump(seed, 30);
        EXPECT_EQ(convertText(TableKind::Asm, dump), convertInPanes(&asmTable, dump)) << "seed " << seed;
        EXPECT_EQ(convertText(TableKind::Cpp, dump), convertInPanes(&cppTable, dump)) << "seed " << seed;
        EXPECT_EQ(convertText(TableKind::Delphi, dump), convertInPanes(&delphiTable, dump)) << "seed " << seed;
        EXPECT_EQ(convertText(TableKind::Vb, dump), convertInPanes(&vbTable, dump)) << "seed " << seed;
    }
}

TEST(StreamAgreesWithPanes, WhenTheByteCountIsKnownFirst)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::string dump = mixedDump(seed, 30);
        EXPECT_EQ(countedCppTable(dump), convertInPanes(&cppTable, dump)) << "seed " << seed;
    }
}

TEST(StreamAgreesWithPanes, CountThatDoesNotMatchIsAnError)
{
    struct NullSink : ByteSink {
        void write(std::string_view) override {}
    } sink;
    StreamConverter converter(TableKind::Cpp, sink);
    converter.expectByteCount(3);
    converter.feed("00401000  55 8B\n");
    EXPECT_THROW(converter.finish(), InputChanged);
}

} // namespace
