// The window under load: the dump of a 1 MiB binary (131,072 lines) pasted into
// the input page, then each table chosen from the menu, timed from the menu
// command to the table painted on the output page, each run on emptied output
// panes. Prints each run, then the process's peak memory.
//
//   window_bench [LINES [RUNS [MENU_ITEM...]]]   (default: 131072 3 ASM1 Ctable1 Delphitable1 VBtable1)
//
// MENU_ITEM "anydump" stands for every item of "Any dump to ...".
#include <windows.h>
#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/dump_text.h"
#include "win32/clipboard.h"
#include "win32/main_window.h"
#include "win32/wide_text.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void paintNow(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::size_t lines = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 131072;
    // The default table options, whatever the user keeps.
    TForm1 form(GetModuleHandleW(nullptr), {.settingsFile = std::nullopt});
    form.show(SW_SHOWNORMAL);
    paintNow(form.handle());

    const std::string dump = makeDumpText(lines);
    hexquill::win32::setClipboardText(form.handle(), hexquill::win32::toWide(dump));
    auto start = Clock::now();
    SendMessageW(form.control("RichEdit1"), WM_PASTE, 0, 0);
    paintNow(form.handle());
    std::printf("paste of %zu lines (%zu bytes): %.0f ms\n", lines, dump.size(), millisecondsSince(start));

    const int runCount = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
    std::vector<std::string> items{"ASM1", "Ctable1", "Delphitable1", "VBtable1"};
    if (argc > 3) {
        items.clear();
        for (int i = 3; i < argc; ++i) {
            const std::string item = hexquill::win32::toUtf8(argv[i]);
            if (item != "anydump") {
                items.push_back(item);
                continue;
            }
            for (const hexquill::form::MenuItemDesign& design : hexquill::form::menuItems())
                if (design.onClick == hexquill::form::Handler::AnyDumpClick)
                    items.emplace_back(design.name);
        }
    }
    for (const std::string& item : items) {
        std::vector<double> runs;
        for (int run = 0; run < runCount; ++run) {
            // Every run writes its table afresh, as after another table.
            form.setPaneText(hexquill::form::PaneId::Output, "");
            form.setPaneText(hexquill::form::PaneId::Saved, "");
            form.selectPage(0);
            paintNow(form.handle());
            start = Clock::now();
            SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(form.menu().command(item), 0), 0);
            paintNow(form.handle());
            runs.push_back(millisecondsSince(start));
        }
        std::printf("%-18s", item.c_str());
        for (double run : runs)
            std::printf(" %8.0f ms", run);
        std::printf("   (output %zu bytes)\n", form.paneText(hexquill::form::PaneId::Output).size());
    }
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        std::printf("peak memory: %zu MiB\n", memory.PeakWorkingSetSize >> 20);
    return 0;
}
