/*
 * Drives the form's dump commands against a fake view. It checks what each command leaves in the
 * input page (text[0]), the output page (text[1]), the selected page, the status bar and the
 * settings file. anyDumpTo and saveBytes read the input page into bytes, writing them through a
 * table writer or to a file, openDump loads a file into the input page, and tableOptions shows,
 * keeps and applies options. The tests check that a reading that stops, or a page too small,
 * leaves both pages and the selection as they were, gives the status bar back its design text, and
 * asks for no file.
 */
#include "form/dump_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "conversion/writers/byte_writers.h"
#include "form/form_design.h"
#include "table_options/any_dump.h"
#include "table_options/options_store.h"
#include "tests/common/option_printers.h"
#include "tests/form/fake_view.h"
#include "tests/common/test_names.h"
#include "tests/common/table_writers.h"

namespace {

using namespace hexquill::form;
namespace options = hexquill::options;

// Builds one line in xxd's layout: the address as eight lowercase hex digits and a colon, then the
// grouped pairs, two blanks and the ASCII column.
std::string xxdLine(std::uint32_t address, std::string_view hexPairs, std::string_view ascii)
{
    char start[16];
    std::snprintf(start, sizeof start, "%08x: ", static_cast<unsigned>(address));
    return start + std::string(hexPairs) + "  " + std::string(ascii) + "\n";
}

// 16 bytes 00..0F and 16 bytes 10..1F as xxd prints them.
const std::string kDump = xxdLine(0x1000, "0001 0203 0405 0607 0809 0a0b 0c0d 0e0f", "................") +
                          xxdLine(0x1010, "1011 1213 1415 1617 1819 1a1b 1c1d 1e1f", "................");

// The bytes 0 through 31 that kDump's two lines hold, used as the expected result of a reading.
std::vector<std::uint8_t> dumpedBytes()
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 32; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    return bytes;
}

std::string fileText(const std::filesystem::path& path)
{
    // Read in binary so that line ends come back exactly as written.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes a new folder under the system temp directory for one test and removes it, with all it
// holds, when the test ends.
class Scratch {
public:
    Scratch() : path_(std::filesystem::temp_directory_path() / ("hexquill-commands-" + std::to_string(serial()))) {
        std::filesystem::create_directories(path_);
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    static long long serial()
    {
        static long long next = 0;
        // The clock count never goes down and next rises by one per call, so two Scratch objects
        // in one process get different names.
        return static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()) + next++;
    }
    std::filesystem::path path_;
};

// Every writer the window offers writes the dump's bytes into the output
// page, brings it to the front and says what was read; the input stays.
class AnyDumpTo : public testing::TestWithParam<std::string_view> {};

// The input page keeps the dump, and the output page gets exactly what the named writer makes of
// the 32 decoded bytes. The status gives the count, the format found, and the first and last
// address.
TEST_P(AnyDumpTo, WritesTheTableAndSaysWhatWasRead)
{
    FakeView view;
    view.text[0] = kDump;
    DumpCommands commands(std::nullopt);
    commands.anyDumpTo(GetParam(), view);
    EXPECT_EQ(view.text[0], kDump);
    EXPECT_EQ(view.text[2], "RichEdit3");
    EXPECT_EQ(view.selected, kOutputPage);
    EXPECT_EQ(view.status, "Read 32 bytes (xxd, 00001000-0000101F)");
    hexquill::StringSink expected;
    const auto writer = hexquill::makeByteWriter(GetParam(), hexquill::WriterOptions{}, expected);
    writer->take(dumpedBytes());
    writer->finish();
    EXPECT_EQ(view.text[1], expected.text);
}

// Runs once for each writer name that tableWriters() lists.
INSTANTIATE_TEST_SUITE_P(Writers, AnyDumpTo, testing::ValuesIn(hexquill::test::tableWriters()),
                         hexquill::test::ValueName());

// A reading that stops leaves both pages as they were and the page in front,
// takes back what the status bar said of an earlier reading, and says where it stopped and which table option
// lets it go on: never an option of the converter.
struct StopCase {
    const char* name;
    std::string dump;
    // messageStart is where the message must begin (the line and the kind of stop), and messageEnd
    // is the hint naming the table option that lets the reading go on.
    std::string messageStart;
    std::string messageEnd;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class AnyDumpStops : public testing::TestWithParam<StopCase> {};

TEST_P(AnyDumpStops, LeavesThePagesAndSaysWhere)
{
    FakeView view;
    view.text[0] = GetParam().dump;
    view.text[1] = "the table before";
    DumpCommands commands(std::nullopt);
    try {
        commands.anyDumpTo("c", view);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with(GetParam().messageStart)) << message;
        EXPECT_TRUE(message.ends_with(GetParam().messageEnd)) << message;
        // No double dash anywhere in the message means no command-line option is offered as the
        // way on.
        EXPECT_EQ(message.find("--"), std::string::npos) << message;
    }
    EXPECT_EQ(view.text[0], GetParam().dump);
    EXPECT_EQ(view.text[1], "the table before");
    EXPECT_EQ(view.selected, 0);
    // The status goes back to the text the form design gives the status bar, not to anything an
    // earlier reading said.
    EXPECT_EQ(view.status, component("StatusBar1").text);
}

INSTANTIATE_TEST_SUITE_P(Dumps, AnyDumpStops,
                         testing::Values(StopCase{"gap", xxdLine(0x1000, "0001", "..") + xxdLine(0x1010, "0203", ".."),
                                                  "Line 2: gap:",
                                                  "(to go on: Table options, Gaps in the addresses: Join or Fill with)"},
                                         StopCase{"unreadable", "00401000  41 ?? 42  A.B\n", "Line 1: unreadable memory",
                                                  "(to go on: Table options, Unreadable bytes (?\?): Fill with)"},
                                         StopCase{"ambiguous", "00000000: 41424344 45464748\n00000008: 494a4b4c 4d4e4f50\n",
                                                  "Line 1: ambiguous",
                                                  "(Table options, Byte order: Little-endian or Big-endian tells "
                                                  "the values' byte order)"}),
                         hexquill::test::CaseName());

// A format chosen in the table options is named where the reading stops:
// the text may read as another, and the box says which one was asked for.
TEST(AnyDumpTo, AReadingThatStopsNamesTheChosenFormat)
{
    FakeView view;
    options::TableOptions chosen;
    chosen.reading.from = "hex";
    view.optionsAnswer = chosen;
    DumpCommands commands(std::nullopt);
    commands.tableOptions(view);
    view.text[0] = "41 42 123\n";
    // Unary plus turns each captureless lambda into a plain function pointer, so both have one
    // type for the initializer list and both commands are checked for the same wording.
    for (const auto run : {+[](DumpCommands& c, FakeView& v) { c.anyDumpTo("c", v); },
                           +[](DumpCommands& c, FakeView& v) { c.saveBytes(v); }}) {
        try {
            run(commands, view);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("Line 1: ")) << message;
            EXPECT_NE(message.find(" (read as hex, chosen in Table options, Input format)"), std::string::npos)
                << message;
        }
    }
    // With Auto nothing is said of a choice.
    view.optionsAnswer = options::TableOptions{};
    // Default options mean Auto, so the gap stop below must not mention a choice.
    commands.tableOptions(view);
    view.text[0] = xxdLine(0x1000, "0001", "..") + xxdLine(0x1010, "0203", "..");
    try {
        commands.anyDumpTo("c", view);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).find("chosen in"), std::string::npos) << error.what();
    }
}

TEST(AnyDumpTo, ATableTooBigForTheOutputPageLeavesIt)
{
    FakeView view;
    view.text[0] = kDump;
    view.text[1] = "the table before";
    // Smaller than the C table for 32 bytes needs, so writing fails with TableTooLarge and the old
    // table stays.
    view.capacity[1] = 40;
    DumpCommands commands(std::nullopt);
    EXPECT_THROW(commands.anyDumpTo("c", view), options::TableTooLarge);
    EXPECT_EQ(view.text[1], "the table before");
    EXPECT_EQ(view.selected, 0);
}

TEST(TableOptions, AreShownKeptInTheSettingsFileAndUsed)
{
    Scratch scratch;
    // The settings sit in a subfolder that does not exist yet, so keeping the options has to
    // create it.
    const std::filesystem::path settings = scratch.path() / "hexquill" / "settings.ini";
    FakeView view;
    options::TableOptions chosen;
    chosen.writing.name = "blob";
    chosen.writing.hexCase = hexquill::HexCase::Lower;
    view.optionsAnswer = chosen;
    {
        DumpCommands commands(settings);
        commands.tableOptions(view);
        ASSERT_EQ(view.optionsShown.size(), 1u);
        // The first dialog shows the defaults because there is no file yet; after the answer the
        // file holds exactly the chosen options.
        EXPECT_EQ(view.optionsShown[0], options::textsOf(options::TableOptions{}));
        EXPECT_EQ(fileText(settings), options::settingsText(chosen));
    }
    // A new run: the dialog shows what was kept, and the table uses it.
    DumpCommands commands(settings);
    // With no answer set the fake view acts as if the dialog were cancelled, so the kept options
    // must still come from the file.
    view.optionsAnswer.reset();
    commands.tableOptions(view);
    ASSERT_EQ(view.optionsShown.size(), 2u);
    EXPECT_EQ(view.optionsShown[1], options::textsOf(chosen));
    view.text[0] = kDump;
    commands.anyDumpTo("c", view);
    EXPECT_NE(view.text[1].find("blob"), std::string::npos) << view.text[1];
    // The lowercase hex case shows in the table: the last byte, 0x1F, is written "0x1f".
    EXPECT_NE(view.text[1].find("0x1f"), std::string::npos) << view.text[1];
    // Cancel changed nothing.
    EXPECT_EQ(fileText(settings), options::settingsText(chosen));
}

TEST(TableOptions, ThatCannotBeKeptStillHoldForTheRun)
{
    Scratch scratch;
    // A plain file stands where the settings folder must be created, so keeping fails and the
    // command throws. The options chosen still apply for the rest of the run.
    std::ofstream(scratch.path() / "blocked") << "a file where the folder should be";
    FakeView view;
    options::TableOptions chosen;
    chosen.writing.name = "blob";
    view.optionsAnswer = chosen;
    DumpCommands commands(scratch.path() / "blocked" / "settings.ini");
    EXPECT_THROW(commands.tableOptions(view), std::runtime_error);
    EXPECT_EQ(commands.tableOptions().writing.name, "blob");
}

TEST(OpenDump, PutsTheFileIntoTheInputPage)
{
    Scratch scratch;
    const std::filesystem::path file = scratch.path() / "dump.txt";
    std::ofstream(file, std::ios::binary) << kDump;
    FakeView view;
    // Starts on the output page, to show that opening a file brings the input page to the front.
    view.selected = 1;
    view.openAnswer = file;
    DumpCommands commands(std::nullopt);
    commands.openDump(view);
    EXPECT_EQ(view.text[0], kDump);
    EXPECT_EQ(view.selected, kInputPage);
}

TEST(OpenDump, AFileTooBigOrCancelledLeavesThePage)
{
    Scratch scratch;
    const std::filesystem::path file = scratch.path() / "dump.txt";
    std::ofstream(file, std::ios::binary) << kDump;
    FakeView view;
    view.text[0] = "as pasted";
    view.selected = 1;
    // One byte smaller than the file, so loading it must fail and leave the pasted text.
    view.capacity[0] = kDump.size() - 1;
    view.openAnswer = file;
    DumpCommands commands(std::nullopt);
    EXPECT_THROW(commands.openDump(view), std::runtime_error);
    EXPECT_EQ(view.text[0], "as pasted");
    EXPECT_EQ(view.selected, 1);

    // With no answer the open dialog counts as cancelled: it is shown a second time, so opens is
    // 2, and the page stays unchanged.
    view.openAnswer.reset();
    commands.openDump(view);
    EXPECT_EQ(view.opens, 2);
    EXPECT_EQ(view.text[0], "as pasted");
}

TEST(SaveBytes, WritesExactlyTheDecodedBytes)
{
    Scratch scratch;
    const std::filesystem::path file = scratch.path() / "out.bin";
    FakeView view;
    view.text[0] = kDump;
    view.saveAnswer = file;
    DumpCommands commands(std::nullopt);
    commands.saveBytes(view);
    const std::vector<std::uint8_t> bytes = dumpedBytes();
    EXPECT_EQ(fileText(file), std::string(bytes.begin(), bytes.end()));
    // Only the file's name is added to the status, not its folder.
    EXPECT_EQ(view.status, "Read 32 bytes (xxd, 00001000-0000101F); saved as 'out.bin'");
}

// What the status bar said of a reading holds only while the input page
// holds the text read: a reading that stops, a new file and a paste take it back.
TEST(StatusBar, SaysNothingOfAnEarlierText)
{
    Scratch scratch;
    const std::filesystem::path file = scratch.path() / "dump.txt";
    std::ofstream(file, std::ios::binary) << kDump;
    const std::string gap = xxdLine(0x1000, "0001", "..") + xxdLine(0x1010, "0203", "..");
    struct Step {
        const char* name;
        std::function<void(DumpCommands&, FakeView&)> act;
    };
    // Each step comes after a reading that succeeds, on a new view and new commands, so the status
    // starts from that reading's text.
    const Step steps[] = {
        {"any dump that stops", [&](DumpCommands& c, FakeView& v) { v.text[0] = gap; EXPECT_ANY_THROW(c.anyDumpTo("c", v)); }},
        {"save bytes that stops", [&](DumpCommands& c, FakeView& v) { v.text[0] = gap; EXPECT_ANY_THROW(c.saveBytes(v)); }},
        {"open dump", [&](DumpCommands& c, FakeView& v) { v.openAnswer = file; c.openDump(v); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        FakeView view;
        view.text[0] = kDump;
        DumpCommands commands(std::nullopt);
        commands.anyDumpTo("c", view);
        ASSERT_EQ(view.status, "Read 32 bytes (xxd, 00001000-0000101F)");
        step.act(commands, view);
        EXPECT_EQ(view.status, component("StatusBar1").text);
    }
}

TEST(StatusBar, APasteTakesBackWhatWasSaidOfTheTextBefore)
{
    // Overrides handlerView so that the form's own handlers act on the fake view, reached the way
    // the menu design wires them.
    class Handlers : public FormHandlers {
    public:
        Handlers() : FormHandlers(std::nullopt) {}
        FakeView view;

    protected:
        FormView& handlerView() override { return view; }
    } handlers;
    handlers.view.text[0] = kDump;
    const MenuItemDesign* item = nullptr;
    // Picks the menu item whose click runs AnyDumpClick with the C writer; if several match, the
    // last one found is used.
    for (const MenuItemDesign& design : menuItems())
        if (design.onClick == Handler::AnyDumpClick && design.writer == "c")
            item = &design;
    ASSERT_NE(item, nullptr);
    handlers.AnyDumpClick(const_cast<MenuItemDesign*>(item));
    ASSERT_EQ(handlers.view.status, "Read 32 bytes (xxd, 00001000-0000101F)");
    handlers.inputPasted();
    EXPECT_EQ(handlers.view.status, component("StatusBar1").text);
}

TEST(StatusBar, CountsFilledBytesApartFromThoseRead)
{
    options::TableOptions fill;
    // Gaps are filled and unreadable bytes become 0. The second line starts at 0x1020, 16 bytes
    // after the first line ends, so 16 bytes are filled and the range runs to 0x102F.
    fill.reading.gaps = hexquill::GapRule::Fill;
    fill.reading.unreadableFill = 0;
    const std::string gap = xxdLine(0x1000, "0001 0203 0405 0607 0809 0a0b 0c0d 0e0f", "................") +
                            xxdLine(0x1020, "1011 1213 1415 1617 1819 1a1b 1c1d 1e1f", "................");
    const options::DumpBytes read = options::dumpBytes(gap, fill);
    EXPECT_EQ(options::readingStatus(read.summary, read.warnings), "Read 32 bytes, filled 16 (xxd, 00001000-0000102F)");
    // WinDbg's own '?' in the ASCII column for memory it could not read is no contradiction.
    const options::DumpBytes unreadable = options::dumpBytes("00401000  41 ?? ?? 44  A??D\n", fill);
    EXPECT_EQ(options::readingStatus(unreadable.summary, unreadable.warnings),
              "Read 2 bytes, filled 2 (WinDbg db, 00401000-00401003)");
}

TEST(SaveBytes, AReadingThatStopsAsksForNoFile)
{
    FakeView view;
    view.text[0] = xxdLine(0x1000, "0001", "..") + xxdLine(0x1010, "0203", "..");
    DumpCommands commands(std::nullopt);
    EXPECT_THROW(commands.saveBytes(view), std::runtime_error);
    // saves counts save dialogs, so zero shows the reading stopped before any file was asked for.
    EXPECT_EQ(view.saves, 0);
}

} // namespace
