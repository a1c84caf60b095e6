/*
 * Tests the shared form handlers against FakeView. The tests cover runConversion on its own,
 * dispatch through runHandler, the "Any dump to ..." items that build their table with a named
 * byte writer, the dialog handlers, and the mapping of exceptions to message texts. Each test
 * builds a fresh view or FakeForm, seeds the input pane and runs a handler. It then compares
 * panes, selected page, shell targets, close count and status with fixed texts.
 */
#include "form/form_handlers.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/text_pane.h"
#include "conversion/writers/byte_writers.h"
#include "form/handler_errors.h"
#include "tests/form/fake_view.h"
#include "tests/common/test_names.h"

namespace {

using namespace hexquill::form;

// One paste and the Delphi table expected from it; name labels the instantiated test.
struct PasteCase {
    const char* name;
    std::string_view pasted;
    std::string_view delphiTable;
};

// Lets gtest print the case by its name rather than its bytes.
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class RunConversionTest : public testing::TestWithParam<PasteCase> {};

// The input pane gets back exactly what was pasted, whatever its line ends.
TEST_P(RunConversionTest, WritesTheTableAndPutsThePasteBackAsItWas)
{
    FakeView view;
    view.text[0] = GetParam().pasted;
    runConversion(hexquill::delphiTable, view);
    EXPECT_EQ(view.text[0], GetParam().pasted);
    EXPECT_EQ(view.text[1], GetParam().delphiTable);
    // A finished conversion switches to the output page.
    EXPECT_EQ(view.selected, kOutputPage);
    // The table name in use must still read "table" after a conversion.
    EXPECT_EQ(TableStr, "table");
}

// "55 8B" gives one assignment per byte, numbered from 1. The CR_LF case gives the same two lines,
// so line ends never reach the table.
INSTANTIATE_TEST_SUITE_P(, RunConversionTest,
    testing::Values(PasteCase{"empty", "", ""},
                    PasteCase{"no_final_line_end", "00401000  55 8B", "table[1] := $55;\ntable[2] := $8B;\n"},
                    PasteCase{"CR_LF", "00401000  55\r\n00401008  8B\r\n", "table[1] := $55;\ntable[2] := $8B;\n"},
                    PasteCase{"no_break_space", "00401008  6A\xC2\xA0" "00", "table[1] := $6A;\ntable[2] := $\xC2\xA0" "0;\ntable[3] := $0;\n"}),
    hexquill::test::CaseName());

TEST(RunConversionErrorTest, FullOutputLeavesWhatWasWrittenAndThePaste)
{
    FakeView view;
    const std::string pasted = "00401000  55 8B EC 83 C4 F0 B8 00  U.......";
    view.text[0] = pasted;
    view.capacity[1] = 20; // room for one assignment line, not two
    try {
        runConversion(hexquill::delphiTable, view);
        ADD_FAILURE() << "the table fitted";
    } catch (const PaneInsertionError& error) {
        EXPECT_STREQ(error.what(), "RichEdit line insertion error");
    }
    // Only the line that fitted stays in the output. The input is untouched, and the page stays at
    // 0 because the run did not finish.
    EXPECT_EQ(view.text[1], "table[1] := $55;\n");
    EXPECT_EQ(view.text[0], pasted);
    EXPECT_EQ(view.selected, 0);
}

TEST(RunConversionErrorTest, PasteLargerThanTheHiddenCopyStaysInTheInput)
{
    FakeView view;
    view.text[0] = "00401000  55 8B\n00401008  6A 00\n";
    // A hidden pane of 4 characters cannot hold the 32-character paste, so the conversion fails
    // and the page never changes.
    view.capacity[2] = 4;
    EXPECT_THROW(runConversion(hexquill::asmTable, view), PaneInsertionError);
    EXPECT_EQ(view.text[0], "00401000  55 8B\n00401008  6A 00\n");
    EXPECT_EQ(view.selected, 0);
}

// Any other error of a conversion goes on as it is, after the panes show
// what the engine left.
TEST(RunConversionErrorTest, OtherErrorsGoOnUnchanged)
{
    FakeView view;
    view.text[0] = "00401000  55";
    view.text[1] = "old table";
    // The engine writes one line and then fails, showing what a partly done conversion leaves
    // behind.
    const auto failing = [](hexquill::ConversionPanes& panes) {
        panes.output.addLine("half");
        throw std::invalid_argument("unreadable");
    };
    try {
        runConversion(failing, view);
        ADD_FAILURE() << "the error was swallowed";
    } catch (const PaneInsertionError&) {
        ADD_FAILURE() << "the error was renamed";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "unreadable");
    }
    // The old output is replaced by what the engine wrote before throwing.
    EXPECT_EQ(view.text[1], "half\n");
    EXPECT_EQ(view.text[0], "00401000  55");
    EXPECT_EQ(view.selected, 0);
}

// A window of the shared handlers on a FakeView.
class FakeForm : public FormHandlers {
public:
    // Passes std::nullopt to the base; every handler's effect is then seen through the view below.
    FakeForm() : FormHandlers(std::nullopt) {}
    FakeView view;

protected:
    // Routes every handler's calls to the public view so tests can read what they did.
    FormView& handlerView() override { return view; }
};

// Expected effects of one handler on the input "00401000  55 8B"; closes counts the calls that
// close the application.
struct HandlerCase {
    Handler handler;
    std::string_view table;    // what a conversion writes, or empty
    std::string_view opened;   // what the shell is asked to open, or empty
    int closes;
};

// Prints the handler's enum value as an integer.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << static_cast<int>(c.handler); }

class HandlerTableTest : public testing::TestWithParam<HandlerCase> {};

// Each handler run by its design binding does its own job and nothing else.
TEST_P(HandlerTableTest, RunsTheBoundHandler)
{
    const HandlerCase& c = GetParam();
    FakeForm form;
    form.view.text[0] = "00401000  55 8B";
    // The sender is null here; among the handlers, only AnyDumpClick needs its menu item.
    form.runHandler(c.handler, nullptr);
    EXPECT_EQ(form.view.text[1], c.table);
    // The page changes only when a table was written.
    EXPECT_EQ(form.view.selected, c.table.empty() ? 0 : kOutputPage);
    EXPECT_EQ(form.view.opened, c.opened.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{std::string(c.opened)});
    EXPECT_EQ(form.view.closes, c.closes);
    // No handler may alter the pasted input.
    EXPECT_EQ(form.view.text[0], "00401000  55 8B");
}

// Each table case writes the bytes 55 and 8B in its own syntax. Exit closes once, and the two
// labels open their link targets.
INSTANTIATE_TEST_SUITE_P(, HandlerTableTest,
    testing::Values(HandlerCase{Handler::None, "", "", 0},
                    HandlerCase{Handler::Delphitable1Click, "table[1] := $55;\ntable[2] := $8B;\n", "", 0},
                    HandlerCase{Handler::VBtable1Click, "table(1) = &H55\ntable(2) = &H8B\n", "", 0},
                    HandlerCase{Handler::ASM1Click, "db 055h,08Bh\n", "", 0},
                    HandlerCase{Handler::Ctable1Click, " BYTE table[2] = {0x55,0x8B}", "", 0},
                    HandlerCase{Handler::Exit1Click, "", "", 1},
                    HandlerCase{Handler::Label4Click, "", webLink().target, 0},
                    HandlerCase{Handler::Label5Click, "", mailLink().target, 0}),
    [](const auto& info) {
        // None has an empty handler name, which gtest cannot use, so it gets one.
        const std::string_view name = handlerName(info.param.handler);
        return name.empty() ? std::string("None") : std::string(name);
    });

// Every item of "Any dump to ..." runs one handler, which writes the table of
// the item's writer; the Trivo items then put the design's status text back.
TEST(DumpHandlersTest, AnyDumpItemsWriteTheirWritersTableAndTrivoItemsKeepTheirStatus)
{
    // An xxd-style line holding the three bytes 55 8B EC; the status below names that format and
    // the offsets 0 to 2.
    const std::string dump = "00000000: 558b ec                                  U..\n";
    int items = 0;
    for (const MenuItemDesign& item : menuItems()) {
        if (item.onClick != Handler::AnyDumpClick)
            continue;
        ++items;
        FakeForm form;
        form.view.text[0] = dump;
        // The item is the sender so the shared handler can find its writer; the handler takes a
        // non-const pointer, hence the const_cast.
        form.runHandler(item.onClick, const_cast<MenuItemDesign*>(&item));
        hexquill::StringSink expected;
        // The expected text comes from the same writer with default options, so the test follows
        // any change in a writer's output.
        const auto writer = hexquill::makeByteWriter(item.writer, hexquill::WriterOptions{}, expected);
        ASSERT_TRUE(writer) << item.writer;
        const std::uint8_t bytes[] = {0x55, 0x8B, 0xEC};
        writer->take(bytes);
        writer->finish();
        EXPECT_EQ(form.view.text[1], expected.text) << item.writer;
        EXPECT_EQ(form.view.text[0], dump);
        EXPECT_EQ(form.view.selected, kOutputPage);
        EXPECT_EQ(form.view.status, "Read 3 bytes (xxd, 00000000-00000002)") << item.writer;

        // A table handler run afterwards must put the design's status text back.
        form.runHandler(Handler::ASM1Click, nullptr);
        EXPECT_EQ(form.view.status, component("StatusBar1").text);
    }
    // 19 matches the captions offered under "Any dump to ...".
    EXPECT_EQ(items, 19);
}

TEST(DumpHandlersTest, AnyDumpClickNeedsItsMenuItem)
{
    FakeForm form;
    // Without a sender, or with an item that has no writer such as ASM1, the handler throws before
    // writing anything.
    EXPECT_THROW(form.runHandler(Handler::AnyDumpClick, nullptr), std::logic_error);
    EXPECT_THROW(form.runHandler(Handler::AnyDumpClick, const_cast<MenuItemDesign*>(&menuItem("ASM1"))),
                 std::logic_error);
    EXPECT_EQ(form.view.text[1], "");
}

// The dialogs' handlers ask their dialog, and a cancel changes nothing.
TEST(DumpHandlersTest, DialogItemsAskTheirDialog)
{
    FakeForm form;
    form.view.text[0] = "00000000: 558b ec                                  U..\n";
    // No dialog answers are set, so each call cancels; the counts show each dialog was still asked
    // once.
    form.runHandler(Handler::TableOptionsClick, nullptr);
    form.runHandler(Handler::OpenDumpClick, nullptr);
    form.runHandler(Handler::SaveBytesClick, nullptr);
    EXPECT_EQ(form.view.optionsShown.size(), 1u);
    EXPECT_EQ(form.view.opens, 1);
    EXPECT_EQ(form.view.saves, 1);
    EXPECT_EQ(form.view.text[0], "00000000: 558b ec                                  U..\n");
    EXPECT_EQ(form.view.text[1], "");
}

TEST(HandlerMethodsTest, AreTheHandlersOfTheTable)
{
    FakeForm byMethod;
    FakeForm byTable;
    byMethod.view.text[0] = byTable.view.text[0] = "00401000  6A 00";
    byMethod.ASM1Click(nullptr);
    byMethod.Label5Click(nullptr);
    byTable.runHandler(Handler::ASM1Click, nullptr);
    byTable.runHandler(Handler::Label5Click, nullptr);
    // Calling the methods directly and dispatching through the table must give identical panes and
    // shell targets.
    EXPECT_EQ(byMethod.view.text, byTable.view.text);
    EXPECT_EQ(byMethod.view.opened, byTable.view.opened);
}

// messageOfCurrentException is called inside the catch, where the exception is still current; a
// handler that throws nothing fails the test.
std::optional<std::string> messageOf(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        return messageOfCurrentException();
    }
    ADD_FAILURE() << "nothing was thrown";
    return std::nullopt;
}

TEST(HandlerErrorsTest, TheMessageOfEachKindOfError)
{
    EXPECT_EQ(messageOf([] { throw PaneInsertionError(); }), "RichEdit line insertion error");
    EXPECT_EQ(messageOf([] { throw std::runtime_error("Disk full."); }), "Disk full.");
    EXPECT_EQ(messageOf([] { throw 7; }), "Unknown error");
    // SilentAbort yields no message at all, while a thrown non-exception type gets a generic text.
    EXPECT_EQ(messageOf([] { throw SilentAbort(); }), std::nullopt);
}

} // namespace
