#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/streaming/stream_converter.h"
#include "conversion/writers/byte_writers.h"
#include "form/form_design.h"
#include "tests/common/table_writers.h"

// "Any dump to ..." as a user meets it in a window: what is done, and what
// the window shows after it. The same cases run on both windows, each with a
// driver that does the acts through its own toolkit.
namespace hexquill::test {

// xxd's dump of the bytes 00 to 1F at address 1000, and the same lines with
// the second one 16 bytes further on: a gap.
inline const std::string kAnyDump = "00001000: 0001 0203 0405 0607 0809 0a0b 0c0d 0e0f  ................\n"
                                    "00001010: 1011 1213 1415 1617 1819 1a1b 1c1d 1e1f  ................\n";
inline const std::string kGapDump = "00001000: 0001 0203 0405 0607 0809 0a0b 0c0d 0e0f  ................\n"
                                    "00001020: 1011 1213 1415 1617 1819 1a1b 1c1d 1e1f  ................\n";
inline const std::string kAnyDumpStatus = "Read 32 bytes (xxd, 00001000-0000101F)";
inline const std::string kIdleStatus = " TrivoDump to table convertor ...";

// The bytes of kAnyDump.
inline std::string dumpedBytes()
{
    std::string bytes;
    for (int i = 0; i < 32; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// The table a writer makes of the dumped bytes with the default options.
inline std::string tableOf(std::string_view writer)
{
    StringSink sink;
    const auto table = makeByteWriter(writer, WriterOptions{}, sink);
    const std::string bytes = dumpedBytes();
    table->take({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    table->finish();
    return sink.text;
}

inline std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a user does: paste into the input page, type over all of it, open a
// file of that text with Open dump..., choose the menu item of that name, or
// (to start from) find that text in the output page.
struct WindowAct {
    enum Kind { Paste, Type, Open, Choose, OutputHolds } kind;
    std::string text;
};

// What the window shows: both pages' text, the page in front, the status
// bar, how many error boxes came up so far and how the last one starts.
struct WindowView {
    std::string input;
    std::string output;
    int page;
    std::string status;
    std::size_t errorBoxes;
    std::string lastErrorStart;
};

struct WindowStep {
    WindowAct act;
    std::optional<WindowView> then;
};

struct AnyDumpWindowCase {
    std::string name;
    std::vector<WindowStep> steps;
};

inline void PrintTo(const AnyDumpWindowCase& c, std::ostream* os) { *os << c.name; }

inline WindowStep windowStep(WindowAct::Kind kind, std::string text, std::optional<WindowView> then = std::nullopt)
{
    WindowStep step;
    step.act.kind = kind;
    step.act.text = std::move(text);
    step.then = std::move(then);
    return step;
}

template <class... Steps>
AnyDumpWindowCase windowCase(std::string name, Steps... steps)
{
    AnyDumpWindowCase c;
    c.name = std::move(name);
    (c.steps.push_back(std::move(steps)), ...);
    return c;
}

inline std::vector<AnyDumpWindowCase> anyDumpWindowCases()
{
    using Act = WindowAct;
    const std::string trivoDump = "00401000  55 8B EC\n";
    const WindowView read{kAnyDump, tableOf("c"), form::kOutputPage, kAnyDumpStatus, 0, ""};
    std::vector<AnyDumpWindowCase> cases;
    // Every table: the output page in front and what was read in the status
    // bar; a Trivo item after it puts its own status text back.
    for (const std::string_view writer : tableWriters()) {
        const std::string name(writer);
        cases.push_back(windowCase(
            "any_dump_to_" + name, windowStep(Act::Paste, kAnyDump),
            windowStep(Act::Choose, "Anydump_" + name,
                       WindowView{kAnyDump, tableOf(name), form::kOutputPage, kAnyDumpStatus, 0, ""}),
            windowStep(Act::Paste, trivoDump),
            windowStep(Act::Choose, "ASM1",
                       WindowView{trivoDump, "db 055h,08Bh,0ECh\n", form::kOutputPage, kIdleStatus, 0, ""})));
    }
    // A reading that stops: the error box with the line, the output page as
    // it was, the paste kept, the page in front and the status unchanged.
    const auto stop = [](std::string name, const std::string& dump, std::string errorStart) {
        return windowCase(std::move(name), windowStep(Act::OutputHolds, "the table before"),
                          windowStep(Act::Paste, dump),
                          windowStep(Act::Choose, "Anydump_c",
                                     WindowView{dump, "the table before", form::kInputPage, kIdleStatus, 1,
                                                std::move(errorStart)}));
    };
    cases.push_back(stop("stops_at_a_gap", kGapDump, "Line 2: "));
    // Groups of four that only the byte order tells apart.
    cases.push_back(stop("stops_at_two_readings", "00000000: 41424344 45464748\n00000008: 494a4b4c 4d4e4f50\n", ""));
    // What the status bar said of a reading is taken back by a paste, by a
    // new file and by a reading that stops.
    const WindowView takenBack{kGapDump, tableOf("c"), form::kInputPage, kIdleStatus, 0, ""};
    cases.push_back(windowCase("a_paste_takes_the_status_back", windowStep(Act::Paste, kAnyDump),
                               windowStep(Act::Choose, "Anydump_c", read), windowStep(Act::Paste, kGapDump, takenBack)));
    cases.push_back(windowCase("a_new_file_takes_the_status_back", windowStep(Act::Paste, kAnyDump),
                               windowStep(Act::Choose, "Anydump_c", read), windowStep(Act::Open, kGapDump, takenBack)));
    // Typed over on the output page, which stays in front.
    WindowView stopped = takenBack;
    stopped.page = form::kOutputPage;
    stopped.errorBoxes = 1;
    stopped.lastErrorStart = "Line 2: ";
    cases.push_back(windowCase("a_reading_that_stops_takes_the_status_back", windowStep(Act::Paste, kAnyDump),
                               windowStep(Act::Choose, "Anydump_c", read), windowStep(Act::Type, kGapDump),
                               windowStep(Act::Choose, "Anydump_c", stopped)));
    return cases;
}

} // namespace hexquill::test
