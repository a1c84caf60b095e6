/*
 * Runs each table writer (asm, cpp, delphi and vb) on a Window of text panes and checks the frame
 * around the conversion. After a run, the input pane holds the pasted text again, with LF line
 * ends and a final line end, and the saved pane holds that same text. A capacity error in the
 * output pane reaches the caller, while the input pane keeps the paste and the output keeps what
 * was already written. A paste too large for the input pane fails before any pane changes. The cpp
 * writer also has tests of its own for the exact table text and for what a capacity error leaves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/line_by_line/conversion_frame.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

using Entry = void (*)(ConversionPanes&);

// The members are declared in this order because `panes` holds references to `in`, `out`, `saved`
// and `workText`. It must come after them so they are built first.
struct Window {
    explicit Window(std::string_view input, std::size_t inputCapacity = kDefaultPaneCapacity,
                    std::size_t outputCapacity = kDefaultPaneCapacity)
        : in(TextPane::fromText(input, inputCapacity)), out(outputCapacity),
          saved(TextPane::fromText("RichEdit3\n", inputCapacity))
    {
    }
    void run(Entry entry) { entry(panes); }

    TextPane in, out, saved;
    // The work string starts non-empty, so each writer's `workTextAfter` shows that the writer
    // overwrote it.
    std::string workText = "left over";
    ConversionPanes panes{in, out, saved, workText};
};

struct EntryCase {
    const char* name;
    Entry entry;
    const char* workTextAfter; // what the writer leaves in the work string
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

const EntryCase kEntries[] = {
    {"asm", &asmTable, "db 06Ah,000h"},
    {"cpp", &cppTable, "table"},
    {"delphi", &delphiTable, "table"},
    {"vb", &vbTable, "table"},
};

class FrameTest : public testing::TestWithParam<EntryCase> {};

// These two lines hold ten byte pairs, eight and then two, which gives the `table[10]` checked
// below.
constexpr std::string_view kDump = "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n"
                                   "00401008  6A 00                    j.\n";

TEST_P(FrameTest, RestoresInputAndKeepsSavedCopy)
{
    Window w(kDump);
    w.run(GetParam().entry);
    EXPECT_EQ(w.in.text(), kDump);
    EXPECT_EQ(w.saved.text(), kDump);
    EXPECT_EQ(w.workText, GetParam().workTextAfter);
}

TEST_P(FrameTest, RestoredInputEndsWithALineEndAndLosesCarriageReturns)
{
    // CR LF line ends and no line end after the last line: the restored text gets LF after every
    // line.
    Window w("00401000  55\r\n00401001  56");
    w.run(GetParam().entry);
    EXPECT_EQ(w.in.text(), "00401000  55\n00401001  56\n");
}

TEST_P(FrameTest, LongPastedLineComesBackWhole)
{
    const std::string input = "00401000  55 8B" + std::string(10000, 'x') + "\n";
    Window w(input);
    w.run(GetParam().entry);
    EXPECT_EQ(w.in.text(), input);
}

TEST_P(FrameTest, RunningTwiceGivesTheSameOutput)
{
    Window w(kDump);
    w.run(GetParam().entry);
    const std::string first = w.out.text();
    w.run(GetParam().entry);
    EXPECT_EQ(w.out.text(), first);
    EXPECT_FALSE(first.empty());
}

TEST_P(FrameTest, EmptyInputLeavesEmptyOutput)
{
    Window w("");
    w.out.addLine("old table");
    w.run(GetParam().entry);
    EXPECT_EQ(w.out.text(), "");
    EXPECT_EQ(w.out.count(), 0);
    EXPECT_EQ(w.in.count(), 0);
}

// The output pane runs out of room in the middle of the table: the error goes
// on to the caller, the output keeps what was written, and the input pane
// holds the pasted lines again.
TEST_P(FrameTest, CapacityErrorKeepsPastedInputAndPartialOutput)
{
    const std::size_t capacity = 50; // a line or two of each table, not all of it
    Window w(kDump, kDefaultPaneCapacity, capacity);
    try {
        w.run(GetParam().entry);
        FAIL() << "expected a capacity error";
    } catch (const CapacityExceeded&) {
    }
    EXPECT_EQ(w.in.text(), kDump);
    EXPECT_GT(w.out.count(), 0);
    EXPECT_LE(w.out.size(), capacity);
}

// A paste larger than a pane fails while it is saved, before anything changed.
TEST_P(FrameTest, InputLargerThanCapacityFailsBeforeTouchingIt)
{
    // An input capacity of 30 is smaller than either line of `kDump`, so saving the paste throws
    // first.
    Window w(kDump, 30);
    EXPECT_THROW(w.run(GetParam().entry), CapacityExceeded);
    EXPECT_EQ(w.in.text(), kDump);
    EXPECT_EQ(w.out.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, FrameTest, testing::ValuesIn(kEntries),
                         hexquill::test::CaseName());

TEST(CppFrame, CapacityErrorLeavesByteLinesWithoutHeadOrBrace)
{
    Window w(kDump, kDefaultPaneCapacity, 50);
    EXPECT_THROW(w.run(&cppTable), CapacityExceeded);
    ASSERT_GT(w.out.count(), 1);
    for (const std::string& line : w.out.lines())
        EXPECT_EQ(line.size(), 5u) << line;
    EXPECT_EQ(w.out.getLine(0), "0x55,");
}

TEST(CppFrame, ResultIsTheWholeTextWithNoLineEnd)
{
    Window w(kDump);
    w.run(&cppTable);
    EXPECT_EQ(w.out.count(), 1);
    EXPECT_EQ(w.out.text(), " BYTE table[10] = {0x55,0x8B,0xEC,0x83,0xC4,0xF0,0xB8,0x00,0x6A,0x00}");
    // The head is 19 characters, the ten "0xNN" elements are 40, the nine commas are 9 and the
    // brace is 1, so 19 + 40 + 9 + 1 = 69.
    EXPECT_EQ(w.out.text().size(), 69u);
}

} // namespace
