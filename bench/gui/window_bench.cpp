// Pastes the dump of a 1 MiB binary (131,072 lines) into the input pane and
// runs each conversion from its menu item, timing the click up to the output
// shown, and reports the process's peak memory. Two binaries: random bytes,
// and zero bytes (the C++ table is then one line with no blank in it). Every
// run's output, restored input and page are checked, against the text each
// pane was given (which the unit tests show is what the pane holds) so that
// checking allocates nothing; the panes' full text is compared once at the
// end. The exit code is 1 when anything is wrong.
//
// Then every item of "Any dump to ..." on the random bytes' dump, each run on
// an emptied output page, checked against the engine's table of the same text.
//
//   window_bench [rounds]   (default 3; each round runs every conversion)
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/dump_text.h"
#include "qt/toolkit/application.h"
#include "qt/toolkit/page_control.h"
#include "qt/toolkit/status_bar.h"
#include "qt/toolkit/text_pane_edit.h"
#include "qt/window/form_view.h"
#include "qt/window/main.h"
#include "table_options/any_dump.h"
#include "tests/common/engine_table.h"

namespace {

constexpr std::size_t kLines = 131072; // 1 MiB at 8 bytes a line

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

// The dump of kLines * 8 zero bytes.
std::string zeroDump()
{
    std::string text;
    char line[64];
    for (std::size_t i = 0; i < kLines; ++i) {
        std::snprintf(line, sizeof line, "%08zX  00 00 00 00 00 00 00 00  ........\n", 0x00401000u + i * 8);
        text += line;
    }
    return text;
}

struct Conversion {
    const char* caption;
    QAction* TForm1::*item;
    void (*convert)(hexquill::ConversionPanes&);
};

const Conversion kConversions[] = {
    {"ASM table", &TForm1::ASM1, hexquill::asmTable},
    {"C++ table", &TForm1::Ctable1, hexquill::cppTable},
    {"Delphi table", &TForm1::Delphitable1, hexquill::delphiTable},
    {"VB table", &TForm1::VBtable1, hexquill::vbTable},
};

// The process's processor time in ms: on a machine shared with other work
// it tells what a run costs where the wall clock also counts the waiting.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Pastes dump and runs every conversion rounds times; false when a run went wrong.
bool runDump(const char* name, const std::string& dump, int rounds)
{
    const QString dumpText = QString::fromStdString(dump);
    std::printf("\n%s: %zu lines, %zu bytes of dump text\n", name, kLines, dump.size());

    Form1->PageControl1->setCurrentIndex(0);
    Form1->RichEdit1->clear();
    QGuiApplication::clipboard()->setText(dumpText);
    QElapsedTimer timer;
    timer.start();
    Form1->RichEdit1->setFocus();
    Form1->RichEdit1->paste();
    QCoreApplication::processEvents();
    std::printf("  %-14s %6.0f ms\n", "paste", double(timer.nsecsElapsed()) / 1e6);

    // Only hashes are kept, so that the tables do not add to the peak.
    const std::hash<std::string> hash;
    std::vector<std::size_t> expected;
    std::vector<std::size_t> sizes;
    for (const Conversion& conversion : kConversions) {
        const std::string table = engineTable(conversion.convert, dump);
        expected.push_back(hash(table));
        sizes.push_back(table.size());
    }
    std::printf("  %-14s peak memory %5.0f MiB\n", "before", peakMiB());

    bool allCorrect = true;
    const auto check = [&](std::size_t c, std::size_t outputHash, bool inputRight) {
        const bool outputRight = outputHash == expected[c];
        const bool pageRight = Form1->PageControl1->currentIndex() == 1;
        if (!(outputRight && inputRight && pageRight)) {
            allCorrect = false;
            std::printf("  %s WRONG: output %s, input %s, page %s\n", kConversions[c].caption,
                        outputRight ? "right" : "wrong", inputRight ? "right" : "wrong", pageRight ? "right" : "wrong");
        }
    };
    std::vector<std::vector<double>> times(std::size(kConversions));
    std::vector<std::vector<double>> cpuTimes(std::size(kConversions));
    std::vector<double> peaks(std::size(kConversions));
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t c = 0; c < std::size(kConversions); ++c) {
            Form1->PageControl1->setCurrentIndex(round % 3 == 1 ? 1 : 0);
            QCoreApplication::processEvents();

            const double cpuStart = cpuMs();
            timer.start();
            (Form1->*kConversions[c].item)->trigger();
            QCoreApplication::processEvents();
            times[c].push_back(double(timer.nsecsElapsed()) / 1e6);
            cpuTimes[c].push_back(cpuMs() - cpuStart);
            peaks[c] = peakMiB();

            check(c, hash(Form1->RichEdit2->utf8Text()), Form1->RichEdit1->utf8Text() == dump);
        }
    }
    const std::size_t last = std::size(kConversions) - 1;
    check(last, hash(Form1->RichEdit2->toPlainText().toStdString()), Form1->RichEdit1->toPlainText() == dumpText);

    for (std::size_t c = 0; c < std::size(kConversions); ++c) {
        std::printf("  %-14s median %6.0f ms, slowest %6.0f ms (processor time: median %6.0f ms, most %6.0f ms)   "
                    "peak memory %5.0f MiB   output %zu bytes\n",
                    kConversions[c].caption, median(times[c]), *std::max_element(times[c].begin(), times[c].end()),
                    median(cpuTimes[c]), *std::max_element(cpuTimes[c].begin(), cpuTimes[c].end()), peaks[c],
                    sizes[c]);
    }
    return allCorrect;
}

// Runs every "Any dump to ..." item rounds times on dump; false when a run went wrong.
bool runAnyDump(const std::string& dump, int rounds)
{
    std::printf("\nAny dump to ... on the random bytes' dump (read as %s)\n",
                hexquill::options::dumpBytes(dump, {}).summary.format.c_str());
    Form1->PageControl1->setCurrentIndex(0);
    QGuiApplication::clipboard()->setText(QString::fromStdString(dump));
    Form1->RichEdit1->selectAll();
    Form1->RichEdit1->paste();
    QCoreApplication::processEvents();

    const std::hash<std::string> hash;
    bool allCorrect = true;
    double slowest = 0;
    for (const hexquill::form::MenuItemDesign& item : hexquill::form::menuItems()) {
        if (item.onClick != hexquill::form::Handler::AnyDumpClick)
            continue;
        const std::string expected =
            hexquill::options::anyDumpTable(dump, {}, item.writer, hexquill::kDefaultPaneCapacity).table;
        const std::size_t expectedHash = hash(expected);
        auto* action = Form1->findChild<QAction*>(QString::fromUtf8(item.name.data(), qsizetype(item.name.size())));
        std::vector<double> times;
        std::vector<double> cpuTimes;
        for (int round = 0; round < rounds; ++round) {
            // Every run writes its table afresh, as after another table.
            Form1->formView().setPaneText(hexquill::form::PaneId::Output, "");
            Form1->PageControl1->setCurrentIndex(0);
            QCoreApplication::processEvents();
            const double cpuStart = cpuMs();
            QElapsedTimer timer;
            timer.start();
            action->trigger();
            QCoreApplication::processEvents();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            cpuTimes.push_back(cpuMs() - cpuStart);
            const bool right = hash(Form1->RichEdit2->utf8Text()) == expectedHash &&
                               Form1->RichEdit1->utf8Text() == dump && Form1->PageControl1->currentIndex() == 1;
            if (!right) {
                allCorrect = false;
                std::printf("  %s WRONG\n", std::string(item.caption).c_str());
            }
        }
        slowest = std::max(slowest, *std::max_element(times.begin(), times.end()));
        std::printf("  %-16s median %6.0f ms, slowest %6.0f ms (processor time: median %6.0f ms)   output %zu bytes\n",
                    std::string(item.caption).c_str(), median(times), *std::max_element(times.begin(), times.end()),
                    median(cpuTimes), expected.size());
    }
    std::printf("  slowest of all: %.0f ms; peak memory %5.0f MiB; status bar: %s\n", slowest, peakMiB(),
                Form1->StatusBar1->simpleText().toStdString().c_str());
    return allCorrect;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    hexquill::toolkit::Application app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // The default table options, whatever the user keeps.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    app.createForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;

    std::printf("each conversion: %d runs, from the menu item's trigger to the output shown\n", rounds);
    bool allCorrect = runDump("random bytes", makeDumpText(kLines), rounds);
    allCorrect = runDump("zero bytes", zeroDump(), rounds) && allCorrect;
    allCorrect = runAnyDump(makeDumpText(kLines), rounds) && allCorrect;
    std::printf("\nall output, restored input and pages %s\n", allCorrect ? "correct" : "WRONG");
    return allCorrect ? 0 : 1;
}
