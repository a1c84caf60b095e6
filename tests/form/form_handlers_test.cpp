#include "form_handlers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "text_pane.h"

namespace {

using namespace hexquill::form;

// A window whose panes are plain strings.
class FakeView : public FormView {
public:
    std::string paneText(PaneId pane) const override { return text[index(pane)]; }
    void setPaneText(PaneId pane, std::string_view t) override { text[index(pane)] = std::string(t); }
    std::size_t paneCapacity(PaneId pane) const override { return capacity[index(pane)]; }
    void selectPage(int page) override { selected = page; }

    std::array<std::string, 3> text{"", "", "RichEdit3"};
    std::array<std::size_t, 3> capacity{hexquill::kDefaultPaneCapacity, hexquill::kDefaultPaneCapacity,
                                         hexquill::kDefaultPaneCapacity};
    int selected = 0;

private:
    static std::size_t index(PaneId pane) { return static_cast<std::size_t>(pane); }
};

struct PasteCase {
    const char* name;
    std::string_view pasted;
    std::string_view delphiTable;
};

class RunConversionTest : public testing::TestWithParam<PasteCase> {};

// The input pane gets back exactly what was pasted, whatever its line ends.
TEST_P(RunConversionTest, WritesTheTableAndPutsThePasteBackAsItWas)
{
    FakeView view;
    view.text[0] = GetParam().pasted;
    runConversion(hexquill::delphiTable, view);
    EXPECT_EQ(view.text[0], GetParam().pasted);
    EXPECT_EQ(view.text[1], GetParam().delphiTable);
    EXPECT_EQ(view.selected, hexquill::kOutputPage);
    EXPECT_EQ(TableStr, "table");
}

INSTANTIATE_TEST_SUITE_P(, RunConversionTest,
    testing::Values(PasteCase{"empty", "", ""},
                    PasteCase{"no_final_line_end", "00401000  55 8B", "table[1] := $55;\ntable[2] := $8B;\n"},
                    PasteCase{"CR_LF", "00401000  55\r\n00401008  8B\r\n", "table[1] := $55;\ntable[2] := $8B;\n"},
                    PasteCase{"no_break_space", "00401008  6A\xC2\xA0" "00", "table[1] := $6A;\ntable[2] := $\xC2\xA0" "0;\ntable[3] := $0;\n"}),
    [](const auto& info) { return info.param.name; });

TEST(RunConversionErrorTest, FullOutputLeavesWhatWasWrittenAndThePaste)
{
    FakeView view;
    const std::string pasted = "00401000  55 8B EC 83 C4 F0 B8 00  U.......";
    view.text[0] = pasted;
    view.capacity[1] = 20; // room for one assignment line, not two
    EXPECT_THROW(runConversion(hexquill::delphiTable, view), hexquill::PaneError);
    EXPECT_EQ(view.text[1], "table[1] := $55;\n");
    EXPECT_EQ(view.text[0], pasted);
    EXPECT_EQ(view.selected, 0);
}

TEST(RunConversionErrorTest, PasteLargerThanTheHiddenCopyStaysInTheInput)
{
    FakeView view;
    view.text[0] = "00401000  55 8B\n00401008  6A 00\n";
    view.capacity[2] = 4;
    EXPECT_THROW(runConversion(hexquill::asmTable, view), hexquill::PaneError);
    EXPECT_EQ(view.text[0], "00401000  55 8B\n00401008  6A 00\n");
    EXPECT_EQ(view.selected, 0);
}

} // namespace
