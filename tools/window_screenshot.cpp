// Renders the program's main window, as the program itself draws it, into a
// PNG file.
//
//   hexquill_window_screenshot [--page INDEX] [--pages-only] [--show-for MS] OUTPUT.png
//
// The rows selected in the first help picture's hex-dump view are pasted into
// the input pane first, as the user would paste them from the debugger.
// --page brings another page to the front (1 the output page, 2 the help
// page). --pages-only keeps only the page control, its tabs included: the
// second help picture is made from that. --show-for keeps the window on the
// screen for that many milliseconds after the picture is taken, for a
// screenshot by another program.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "tools/drawings.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QStringList>
#include <QTextStream>
#include <QWindow>

#include "qt/toolkit/application.h"
#include "qt/toolkit/page_control.h"
#include "qt/toolkit/text_pane_edit.h"
#include "qt/window/main.h"

namespace {

// Lets the event loop run for ms milliseconds, so that the window is laid
// out, shown and painted.
void runEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString copiedDumpRows()
{
    QStringList rows;
    for (int row = hexquill::tools::kFirstSelectedDumpRow; row <= hexquill::tools::kLastSelectedDumpRow; ++row)
        rows << hexquill::tools::dumpLine(row);
    return rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

struct Options {
    int page = 0;
    bool pagesOnly = false;
    int showFor = 0;
    QString output;
};

bool parse(QStringList args, Options& options)
{
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        bool ok = true;
        if (arg == QLatin1String("--page") && !args.isEmpty())
            options.page = args.takeFirst().toInt(&ok);
        else if (arg == QLatin1String("--show-for") && !args.isEmpty())
            options.showFor = args.takeFirst().toInt(&ok);
        else if (arg == QLatin1String("--pages-only"))
            options.pagesOnly = true;
        else if (!arg.startsWith(QLatin1Char('-')) && options.output.isEmpty())
            options.output = arg;
        else
            return false;
        if (!ok)
            return false;
    }
    return !options.output.isEmpty() && options.page >= 0 && options.page <= 2 && options.showFor >= 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    hexquill::toolkit::Application app(argc, argv);
    QTextStream err(stderr);

    Options options;
    if (!parse(QCoreApplication::arguments().mid(1), options)) {
        err << "usage: hexquill_window_screenshot [--page INDEX] [--pages-only] [--show-for MS] OUTPUT.png\n";
        return 2;
    }

    app.createForm(Form1);
    Form1->show();
    runEventsFor(300);

    QGuiApplication::clipboard()->setText(copiedDumpRows());
    Form1->RichEdit1->setFocus();
    Form1->RichEdit1->paste();
    Form1->PageControl1->setCurrentIndex(options.page);
    runEventsFor(300);

    QWidget* shown = options.pagesOnly ? static_cast<QWidget*>(Form1->PageControl1) : static_cast<QWidget*>(Form1);
    if (!shown->grab().save(options.output, "PNG")) {
        err << "hexquill_window_screenshot: cannot write " << options.output << '\n';
        return 1;
    }
    runEventsFor(options.showFor);
    return 0;
}
