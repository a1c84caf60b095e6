/*
 * Drives the main window through Qt Test as a user would: it pastes and types into the input pane,
 * opens and saves files through the real file dialog, and triggers menu items, then checks the
 * panes, the current page, the status bar and the error boxes raised. Each test gets a fresh
 * TForm1 and an emptied settings directory that XDG_CONFIG_HOME points at, so options kept by one
 * test cannot reach the next. Error boxes are not shown; the toolkit's error reporter appends them
 * to a file-level list instead. Modal dialogs are answered by queueing a zero-delay timer before
 * the action that opens them, because triggering that action blocks until the dialog ends.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/writers/byte_writers.h"
#include "form/options_dialog_design.h"
#include "qt/toolkit/application.h"
#include "qt/toolkit/page_control.h"
#include "qt/toolkit/status_bar.h"
#include "qt/toolkit/text_pane_edit.h"
#include "qt/window/form_view.h"
#include "qt/window/main.h"
#include "qt/window/table_options_dialog.h"
#include "table_options/any_dump.h"
#include "tests/common/any_dump_window_cases.h"

using hexquill::form::PaneId;
using hexquill::toolkit::ErrorReport;
using namespace hexquill::test;

namespace {

// Every error report raised since the last init, in order; tests compare its size as the count of
// error boxes seen so far.
std::vector<ErrorReport> reports;

// The dump as the window's text.
const QString kDump = QString::fromStdString(kAnyDump);

// Runs what a modal dialog needs once it is open, then lets it end.
void whenModal(const std::function<void(QWidget*)>& act)
{
    // A zero-delay timer fires only once an event loop runs, which here is the modal dialog's own
    // loop started by the trigger that follows, so this must be called before the action that
    // opens the dialog.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        // QVERIFY inside the lambda returns from the lambda only, so act is skipped when no modal
        // widget is active.
        QVERIFY(modal);
        act(modal);
    });
}

} // namespace

class AnyDumpWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir config;
    // Owned by the test: replaced by restart and deleted in cleanup.
    TForm1* form = nullptr;

    // Both lookups go by object name and return null when no child has that name.
    QAction* item(const char* name) const { return form->findChild<QAction*>(QLatin1String(name)); }
    QMenu* menu(const char* name) const { return form->findChild<QMenu*>(QLatin1String(name)); }

    void paste(const QString& text)
    {
        // Shows page 0 first, so every paste starts from the same page whatever the previous step
        // left showing.
        form->PageControl1->setCurrentIndex(0);
        QGuiApplication::clipboard()->setText(text);
        // Selecting all makes the paste replace the whole input rather than insert at the cursor.
        form->RichEdit1->selectAll();
        form->RichEdit1->paste();
    }

    // Answers the file dialog that the menu item opens with the file.
    void chooseFile(const char* itemName, const QString& file)
    {
        whenModal([file](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            dialog->selectFile(file);
            // QFileDialog declares accept as protected; calling through QDialog reaches the public
            // declaration while virtual dispatch still runs the file dialog's own accept.
            static_cast<QDialog*>(dialog)->accept();
        });
        // The dialog answer is queued above before this trigger, which blocks until the dialog is
        // accepted.
        item(itemName)->trigger();
    }

    // Does a case's acts as a user would and compares what the window shows.
    void run(const AnyDumpWindowCase& c)
    {
        // One temporary directory per case; every Open step writes the same dump.txt, overwriting
        // what an earlier step wrote.
        QTemporaryDir files;
        for (const WindowStep& step : c.steps) {
            const QString text = QString::fromStdString(step.act.text);
            switch (step.act.kind) {
            case WindowAct::Paste:
                paste(text);
                break;
            case WindowAct::Type:
                form->RichEdit1->selectAll();
                form->RichEdit1->insertPlainText(text);
                break;
            case WindowAct::Open: {
                const QString file = files.filePath(QStringLiteral("dump.txt"));
                // Binary mode writes the case text byte for byte, with no line-ending translation.
                std::ofstream(file.toStdString(), std::ios::binary) << step.act.text;
                chooseFile("Opendump1", file);
                break;
            }
            case WindowAct::Choose: {
                // For Choose the text is an action's object name; QVERIFY2 prints that name when
                // no such action exists.
                QAction* action = item(step.act.text.c_str());
                QVERIFY2(action, step.act.text.c_str());
                action->trigger();
                break;
            }
            case WindowAct::OutputHolds:
                // Sets the output pane directly, so a later step can start from a given output
                // without running a conversion.
                form->RichEdit2->setPlainText(text);
                break;
            }
            // A step without a view is an act only; checks run after steps that carry one.
            if (!step.then)
                continue;
            const WindowView& view = *step.then;
            QCOMPARE(form->RichEdit1->utf8Text(), view.input);
            QCOMPARE(form->RichEdit2->utf8Text(), view.output);
            QCOMPARE(form->PageControl1->currentIndex(), view.page);
            QCOMPARE(form->StatusBar1->simpleText().toStdString(), view.status);
            // reports is not cleared between steps, so errorBoxes is the running total since init,
            // not the count for this step.
            QCOMPARE(reports.size(), view.errorBoxes);
            if (!reports.empty()) {
                // Only the latest report is checked, by caption and by the start of its text.
                QCOMPARE(reports.back().caption, QStringLiteral("any_dump_window_tests"));
                QVERIFY2(reports.back().text.startsWith(QString::fromStdString(view.lastErrorStart)),
                         qPrintable(reports.back().text));
            }
        }
    }

    // Deleting a null form on the first call does nothing; Form1 is kept pointing at the live
    // window, and the wait lets dialogs and input reach a shown window.
    void restart()
    {
        delete form;
        form = new TForm1;
        Form1 = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(config.isValid());
        // Set before any window is built, so the settings file is looked for under the temporary
        // directory, as config/hexquill/settings.ini.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        hexquill::toolkit::setErrorReporter([](const ErrorReport& r) { reports.push_back(r); });
    }

    void init()
    {
        // Removes the settings left by the previous test, so each test starts with no settings
        // file.
        QDir(config.path()).removeRecursively();
        reports.clear();
        restart();
    }

    void cleanup()
    {
        // Nulled so that a later restart deletes nothing twice.
        delete form;
        form = nullptr;
    }

    // The menus as a user sees them: the Trivo items as ever, then "Any dump
    // to ..." with a table per language and "Table options..."; File holds
    // the two file commands before Exit.
    void menus()
    {
        // Collects each action's text in order; a submenu appears through its menu action, with
        // the menu's title.
        const auto captions = [](QWidget* widget) {
            QStringList texts;
            for (QAction* action : widget->actions())
                texts << action->text();
            return texts;
        };
        QCOMPARE(captions(menu("File1")),
                 QStringList({"&Open dump...", "&Save bytes as...", "&Exit"}));
        QCOMPARE(captions(menu("Convert1")),
                 QStringList({"&Trivo data to ...", "&Any dump to ...", "Table &options..."}));
        QCOMPARE(captions(menu("Trivodatato1")),
                 QStringList({"&ASM table", "&C++ table", "&Delphi table", "&VB table"}));
        QCOMPARE(captions(menu("Anydumpto1")),
                 QStringList({"&C", "C++ &std::array", "C#", "&Java", "&Kotlin", "&Rust", "&Go", "&Python",
                              "J&avaScript", "&TypeScript", "Pasca&l", "&VB.NET", "&NASM", "&MASM", "GAS", "L&ua",
                              "C str&ing", "&Hex", "&Base64"}));
    }

    void anyDumpCases_data()
    {
        QTest::addColumn<int>("index");
        // Rows carry only an index because the column holds an int; anyDumpCases rebuilds the list
        // and relies on it coming back in the same order.
        const std::vector<AnyDumpWindowCase> cases = anyDumpWindowCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].name.c_str()) << int(i);
    }
    void anyDumpCases()
    {
        QFETCH(int, index);
        run(anyDumpWindowCases()[std::size_t(index)]);
    }

    // Table options...: the dialog's choice is used, kept in the settings
    // file, and there again after a restart.
    void tableOptionsAreKeptAcrossARestart()
    {
        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<hexquill::qt::TableOptionsDialog*>(modal);
            QVERIFY(dialog);
            auto* name = qobject_cast<QLineEdit*>(dialog->input(hexquill::options::OptionField::Name));
            name->setText(QStringLiteral("blob"));
            dialog->accept();
        });
        // The dialog answer queued above sets the name field to blob and accepts.
        form->findChild<QAction*>(QStringLiteral("Tableoptions1"))->trigger();
        QVERIFY(reports.empty());
        const QString settings = config.path() + QStringLiteral("/hexquill/settings.ini");
        // The surrounding newlines make only a whole "name=blob" line match, not a longer key or
        // value containing it.
        QVERIFY(fileText(settings.toStdString()).find("\nname=blob\n") != std::string::npos);

        // init does not run here, so the settings file written above survives and the new window
        // starts from it.
        restart();
        paste(kDump);
        // The C table built after the restart must use the kept name.
        item("Anydump_c")->trigger();
        QVERIFY2(form->RichEdit2->toPlainText().contains(QStringLiteral("blob")),
                 qPrintable(form->RichEdit2->toPlainText()));

        // The dialog shows what was kept; Cancel changes nothing.
        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<hexquill::qt::TableOptionsDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->texts().name, std::string("blob"));
            dialog->reject();
        });
        form->findChild<QAction*>(QStringLiteral("Tableoptions1"))->trigger();
        // After Cancel the kept line is still in the file.
        QVERIFY(fileText(settings.toStdString()).find("\nname=blob\n") != std::string::npos);
    }

    void saveBytesWritesTheExactBinary()
    {
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("bytes.bin"));
        paste(kDump);
        chooseFile("Savebytesas1", file);
        QVERIFY(reports.empty());
        // The saved file holds exactly the decoded bytes, and saving leaves the input pane as
        // pasted.
        QCOMPARE(fileText(file.toStdString()), dumpedBytes());
        QCOMPARE(form->RichEdit1->toPlainText(), kDump);
    }

    // With "Binary files" chosen a name without extension gets ".bin", as
    // the desktop's own dialogs do; with "All files" it stays as given.
    void saveBytesAddsBinWithTheBinaryFilesFilter()
    {
        QTemporaryDir out;
        paste(kDump);
        // An empty filter leaves the dialog's own default filter chosen, which the first call
        // expects to be the binary files filter.
        const auto save = [&](const QString& name, const QString& filter) {
            whenModal([file = out.filePath(name), filter](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                if (!filter.isEmpty())
                    dialog->selectNameFilter(filter);
                dialog->selectFile(file);
                static_cast<QDialog*>(dialog)->accept();
            });
            form->findChild<QAction*>(QStringLiteral("Savebytesas1"))->trigger();
        };
        save(QStringLiteral("bytes"), QString());
        QVERIFY(reports.empty());
        QCOMPARE(fileText(out.filePath(QStringLiteral("bytes.bin")).toStdString()), dumpedBytes());
        // The extension is added rather than a second, extensionless file being written.
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("bytes"))));
        QVERIFY2(form->StatusBar1->simpleText().endsWith(QStringLiteral("saved as 'bytes.bin'")),
                 qPrintable(form->StatusBar1->simpleText()));
        save(QStringLiteral("raw"), QStringLiteral("All files (*)"));
        QCOMPARE(fileText(out.filePath(QStringLiteral("raw")).toStdString()), dumpedBytes());
    }

    // A file too big for the input page is refused without holding it: the
    // memory taken to look at it is given back.
    void aRefusedOpenDumpGivesItsMemoryBack()
    {
        QTemporaryDir in;
        const QString file = in.filePath(QStringLiteral("big.txt"));
        {
            std::ofstream out(file.toStdString(), std::ios::binary);
            const std::string line = kDump.toStdString();
            // Writes whole copies of the dump until at least 70 MiB (70 << 20 bytes) are written;
            // the last copy may run past that.
            for (std::size_t written = 0; written < (std::size_t{70} << 20); written += line.size())
                out << line;
        }
        // The second field of /proc/self/statm is the resident page count; taking 4096-byte pages,
        // 5000 pages gives 20480000 bytes, which integer division turns into 19 MiB.
        const auto residentMiB = [] {
            std::ifstream statm("/proc/self/statm");
            long long pages = 0, resident = 0;
            statm >> pages >> resident;
            return resident * 4096 / (1 << 20);
        };
        // Known text in the input, to check that a refused open leaves it untouched.
        paste(QStringLiteral("as pasted"));
#if defined(__GLIBC__)
        // As in a window that has run a while: large blocks come from the
        // heap, which keeps what is freed unless it is trimmed.
        mallopt(M_MMAP_THRESHOLD, 512 << 20);
        // With large blocks taken from the heap up to 512 MiB and trimming only past 1 GiB, freed
        // memory from the open would stay resident unless it is given back explicitly.
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        // The guard sets both thresholds to 128 KiB when the test leaves scope, also when a check
        // returns early.
        const auto asBefore = qScopeGuard([] {
            mallopt(M_MMAP_THRESHOLD, 128 << 10);
            mallopt(M_TRIM_THRESHOLD, 128 << 10);
        });
#endif
        const long long before = residentMiB();
        chooseFile("Opendump1", file);
        // The refusal raises exactly one error box.
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("as pasted"));
        const long long after = residentMiB();
        // Resident memory may grow by less than 16 MiB across the refused open of the file of at
        // least 70 MiB.
        QVERIFY2(after - before < 16, qPrintable(QString("%1 MiB before, %2 MiB after").arg(before).arg(after)));
    }

    void openDumpFillsTheInputPageOrLeavesIt()
    {
        QTemporaryDir in;
        const QString file = in.filePath(QStringLiteral("dump.txt"));
        {
            std::ofstream(file.toStdString(), std::ios::binary) << kDump.toStdString();
        }
        const auto open = [&] { chooseFile("Opendump1", file); };
        // Too big for the input page: the error box, and the page as it was.
        paste(QStringLiteral("as pasted"));
        // A capacity one below kDump.size() makes the dump too big by exactly one.
        form->formView().setPaneCapacity(PaneId::Input, std::size_t(kDump.size() - 1));
        // Page 1 is shown so the check below proves a refused open does not switch pages; the
        // accepted open later switches to page 0.
        form->PageControl1->setCurrentIndex(1);
        open();
        QCOMPARE(reports.size(), std::size_t(1));
        QVERIFY2(reports[0].text.contains(QStringLiteral("dump.txt")), qPrintable(reports[0].text));
        QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("as pasted"));
        QCOMPARE(form->PageControl1->currentIndex(), 1);

        reports.clear();
        // With the capacity equal to kDump.size() the same file fits and is loaded.
        form->formView().setPaneCapacity(PaneId::Input, std::size_t(kDump.size()));
        open();
        QVERIFY(reports.empty());
        QCOMPARE(form->RichEdit1->toPlainText(), kDump);
        QCOMPARE(form->PageControl1->currentIndex(), 0);
    }
};

// QTEST_MAIN builds a plain QApplication, unlike the other two tests, which build the toolkit's
// Application.
QTEST_MAIN(AnyDumpWindowTest)
#include "any_dump_window_test.moc"
