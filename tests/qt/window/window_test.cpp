/*
 * A Qt Test suite for the main window TForm1: its named members, first layout and geometry, and
 * the hidden pane RichEdit3 that is never shown or focused. The core tests trigger the table menu
 * items, turning a dump pasted into RichEdit1 into a table in RichEdit2; the input is kept as a
 * copy in RichEdit3 and page 1 comes to the front. Error boxes are sent to the reports vector from
 * initTestCase. Each test gets a fresh window from init, and cleanup fails if any report is left,
 * so tests that expect an error box clear reports themselves. Pane capacities are narrowed through
 * formView() to force errors and set back to kDefaultPaneCapacity.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

#include "conversion/streaming/stream_converter.h"
#include "conversion/text_pane.h"
#include "qt/toolkit/application.h"
#include "qt/toolkit/click_label.h"
#include "qt/toolkit/page_control.h"
#include "qt/toolkit/picture_box.h"
#include "qt/toolkit/status_bar.h"
#include "qt/toolkit/text_pane_edit.h"
#include "qt/window/error_box.h"
#include "qt/window/form_view.h"
#include "qt/window/main.h"

using hexquill::form::PaneId;
using hexquill::toolkit::ErrorReport;

namespace {

// Filled by the error reporter set in initTestCase, cleared in init, and required to be empty in
// cleanup.
std::vector<ErrorReport> reports;

// Two dump lines with address, hex bytes and character column: 8 bytes then 3, so 11 bytes in all,
// matching the 11 entries of each expected table.
const QString kDump = QStringLiteral("00401000  55 8B EC 83 C4 F0 B8 00  U.......\n"
                                     "00401008  6A 00 E8                 j..\n");

// The exact table each menu item should make of kDump. The ASM table has at most 8 bytes per db
// line, the C table is one line without a line end, and unknown names give an empty string.
QString expectedTable(const QString& item)
{
    if (item == "Delphitable1")
        return "table[1] := $55;\ntable[2] := $8B;\ntable[3] := $EC;\ntable[4] := $83;\n"
               "table[5] := $C4;\ntable[6] := $F0;\ntable[7] := $B8;\ntable[8] := $00;\n"
               "table[9] := $6A;\ntable[10] := $00;\ntable[11] := $E8;\n";
    if (item == "VBtable1")
        return "table(1) = &H55\ntable(2) = &H8B\ntable(3) = &HEC\ntable(4) = &H83\n"
               "table(5) = &HC4\ntable(6) = &HF0\ntable(7) = &HB8\ntable(8) = &H00\n"
               "table(9) = &H6A\ntable(10) = &H00\ntable(11) = &HE8\n";
    if (item == "ASM1")
        return "db 055h,08Bh,0ECh,083h,0C4h,0F0h,0B8h,000h\ndb 06Ah,000h,0E8h\n";
    if (item == "Ctable1")
        return " BYTE table[11] = {0x55,0x8B,0xEC,0x83,0xC4,0xF0,0xB8,0x00,0x6A,0x00,0xE8}";
    return {};
}

// The value the global TableStr must hold after converting kDump: the last db line for ASM1 and
// "table" for the others.
std::string expectedTableStr(const QString& item)
{
    return item == "ASM1" ? "db 06Ah,000h,0E8h" : "table";
}

// Goes through the clipboard and the pane's own paste, so the pane's paste handling runs,
// including the capacity check in aPastePastTheCapacityIsRefused.
void paste(QPlainTextEdit* pane, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    pane->paste();
}

// Runs the event loop until something ends it; gives up with 99 after 10 s.
int runEventLoop()
{
    QTimer guard;
    guard.setSingleShot(true);
    // 99 tells a timeout apart from the 0 that a normal quit returns.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QCoreApplication::exec();
}

// An event filter that counts the Close events reaching the watched object and lets every event
// through, since it returns false.
class CloseCounter : public QObject {
public:
    int closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        closes += event->type() == QEvent::Close;
        return false;
    }
};

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

    TForm1* form = nullptr;

    // Looks up a menu action by object name among the window's children; null if there is none.
    QAction* item(const QString& name) const { return form->findChild<QAction*>(name); }

private slots:
    void initTestCase()
    {
        hexquill::toolkit::setErrorReporter([](const ErrorReport& r) { reports.push_back(r); });
    }

    // The global Form1 is pointed at the new window, then the window is shown and the test waits
    // until it is exposed.
    void init()
    {
        reports.clear();
        form = new TForm1;
        Form1 = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    // The test itself never resets Form1, so the check requires deleting the window to set it back
    // to null.
    void cleanup()
    {
        delete form;
        form = nullptr;
        QCOMPARE(Form1, nullptr);
        QVERIFY2(reports.empty(), "an error box nobody expected");
    }

    void membersAreTheComponents()
    {
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(QString(form->metaObject()->className()), QStringLiteral("TForm1"));
        QCOMPARE(form->statusBar(), form->StatusBar1);
        QCOMPARE(form->menuBar(), form->MainMenu1);
        QCOMPARE(form->centralWidget(), form->PageControl1);
        const QList<QPair<QObject*, const char*>> members = {
            {form->StatusBar1, "StatusBar1"}, {form->MainMenu1, "MainMenu1"}, {form->File1, "File1"},
            {form->Exit1, "Exit1"}, {form->PageControl1, "PageControl1"}, {form->TabSheet1, "TabSheet1"},
            {form->TabSheet2, "TabSheet2"}, {form->RichEdit1, "RichEdit1"}, {form->RichEdit2, "RichEdit2"},
            {form->Convert1, "Convert1"}, {form->Trivodatato1, "Trivodatato1"}, {form->ASM1, "ASM1"},
            {form->Ctable1, "Ctable1"}, {form->Delphitable1, "Delphitable1"}, {form->VBtable1, "VBtable1"},
            {form->RichEdit3, "RichEdit3"}, {form->TabSheet3, "TabSheet3"}, {form->Image1, "Image1"},
            {form->Image2, "Image2"}, {form->Image3, "Image3"}, {form->Label1, "Label1"}, {form->Label2, "Label2"},
            {form->Label3, "Label3"}, {form->Label4, "Label4"}, {form->Label5, "Label5"}};
        // Each member pointer must be the child that carries its name.
        for (const auto& [member, name] : members)
            QCOMPARE(member, form->findChild<QObject*>(name));

        // Pages in order, and the hidden pane created beneath the input pane.
        QCOMPARE(form->PageControl1->count(), 3);
        QCOMPARE(form->PageControl1->widget(0), form->TabSheet1);
        QCOMPARE(form->PageControl1->widget(1), form->TabSheet2);
        QCOMPARE(form->PageControl1->widget(2), form->TabSheet3);
        const QObjectList onInputPage = form->TabSheet1->children();
        // In the child list, RichEdit3 comes before RichEdit1.
        QVERIFY(onInputPage.indexOf(form->RichEdit3) < onInputPage.indexOf(form->RichEdit1));
    }

    // At start the hidden pane holds its own name as text and cannot take focus; TableStr is
    // empty.
    void startState()
    {
        QCOMPARE(form->PageControl1->currentIndex(), 0);
        QCOMPARE(form->RichEdit1->toPlainText(), QString());
        QCOMPARE(form->RichEdit2->toPlainText(), QString());
        QCOMPARE(form->RichEdit3->toPlainText(), QStringLiteral("RichEdit3"));
        QVERIFY(form->RichEdit1->isVisible());
        QVERIFY(!form->RichEdit1->isReadOnly());
        QVERIFY(!form->RichEdit2->isReadOnly());
        QCOMPARE(form->RichEdit3->focusPolicy(), Qt::NoFocus);
        QCOMPARE(TableStr, std::string());
    }

    void hiddenPaneNeverShown_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize();
        QTest::newRow("larger") << QSize(900, 700);
        QTest::newRow("smaller") << QSize(300, 200);
    }
    // isHidden checks that the pane is hidden itself, not merely inside a hidden page, at every
    // size and on every page.
    void hiddenPaneNeverShown()
    {
        QFETCH(QSize, size);
        if (size.isValid())
            form->resize(size);
        for (int page = 0; page < 3; ++page) {
            form->PageControl1->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QVERIFY(!form->RichEdit3->isVisible());
            QVERIFY(form->RichEdit3->isHidden());
        }
        form->PageControl1->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QVERIFY(form->RichEdit1->isVisible());
    }

    void firstShowGeometry()
    {
        // The exact outer frame on first show: at 246,157 and 546 by 402.
        QCOMPARE(form->frameGeometry(), QRect(246, 157, 546, 402));
    }

    void layoutFollowsSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize();
        QTest::newRow("larger") << QSize(900, 700);
        QTest::newRow("smaller") << QSize(320, 240);
    }
    // The status bar is 19 pixels high along the whole bottom. The page control fills the space
    // between menu bar and status bar, and each edit pane fills its tab sheet. Page 1 is brought
    // forward before RichEdit2's geometry is read.
    void layoutFollowsSize()
    {
        QFETCH(QSize, size);
        if (size.isValid()) {
            form->resize(size);
            QCoreApplication::processEvents();
        }
        const QRect client = form->rect();
        const QRect status = form->StatusBar1->geometry();
        QCOMPARE(status.height(), 19);
        QCOMPARE(status.bottom(), client.bottom());
        QCOMPARE(status.width(), client.width());
        const QRect pages = form->PageControl1->geometry();
        QCOMPARE(pages.top(), form->MainMenu1->geometry().bottom() + 1);
        QCOMPARE(pages.bottom(), status.top() - 1);
        QCOMPARE(pages.width(), client.width());
        QCOMPARE(form->RichEdit1->geometry(), form->TabSheet1->rect());
        form->PageControl1->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QCOMPARE(form->RichEdit2->geometry(), form->TabSheet2->rect());
    }

    void longLinesRewrap()
    {
        // 400 digits in one block have no break point, so the line count shows the wrap follows
        // the pane's width: it drops after the window doubles in width.
        form->RichEdit1->setPlainText(QString(400, QChar('7')));
        QCoreApplication::processEvents();
        const int rows = form->RichEdit1->document()->firstBlock().layout()->lineCount();
        QVERIFY(rows > 1);
        form->resize(form->width() * 2, form->height());
        QCoreApplication::processEvents();
        QVERIFY(form->RichEdit1->document()->firstBlock().layout()->lineCount() < rows);
    }

    void tabNeverStopsInHiddenPane()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->RichEdit1->setPlainText("dump");
        form->RichEdit1->setFocus();
        QVERIFY(form->RichEdit1->hasFocus());
        QList<QWidget*> visited;
        // Eight Tab presses must cycle back to RichEdit1 without ever landing on RichEdit3. The
        // unchanged "dump" shows Tab moved focus instead of typing into the pane.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QVERIFY(!visited.contains(form->RichEdit3));
        QVERIFY(visited.contains(form->RichEdit1));
        QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("dump"));
    }

    void convert_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<int>("startPage");
        // 4 items times 3 start pages gives 12 rows.
        for (const QString name : {"ASM1", "Ctable1", "Delphitable1", "VBtable1"}) {
            for (int page = 0; page < 3; ++page)
                QTest::newRow(qPrintable(QStringLiteral("%1 from page %2").arg(name).arg(page))) << name << page;
        }
    }
    void convert()
    {
        QFETCH(QString, itemName);
        QFETCH(int, startPage);
        paste(form->RichEdit1, kDump);
        QCOMPARE(form->RichEdit1->toPlainText(), kDump);
        form->PageControl1->setCurrentIndex(startPage);

        // The second run checks that converting again replaces the output instead of adding to it.
        // Every run leaves the input as it was, copies it into RichEdit3 and brings page 1
        // forward.
        for (int run = 0; run < 2; ++run) {
            item(itemName)->trigger();
            QCoreApplication::processEvents();
            QCOMPARE(form->RichEdit2->toPlainText(), expectedTable(itemName));
            QCOMPARE(form->RichEdit1->toPlainText(), kDump);
            QCOMPARE(form->RichEdit3->toPlainText(), kDump);
            QCOMPARE(form->PageControl1->currentIndex(), 1);
            QVERIFY(form->RichEdit2->isVisible());
            QVERIFY(!form->RichEdit3->isVisible());
            QCOMPARE(TableStr, expectedTableStr(itemName));
        }
    }

    void convertOtherInputs_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("restored");
        QTest::addColumn<QString>("output");
        const QString lastLineOpen = kDump.chopped(1);
        // A last line without a line end still converts in full; empty input and lines without
        // bytes give an empty table; in "0a b" only "0a" becomes an entry.
        QTest::newRow("no line end after the last line")
            << "ASM1" << lastLineOpen << lastLineOpen << expectedTable("ASM1");
        QTest::newRow("empty input") << "Delphitable1" << "" << "" << "";
        QTest::newRow("lines without bytes")
            << "VBtable1" << "Address\n \n\n00401000\n" << "Address\n \n\n00401000\n" << "";
        QTest::newRow("pane edited by hand")
            << "Delphitable1" << "00401000  0a b\n" << "00401000  0a b\n" << "table[1] := $0a;\n";
    }
    // RichEdit2 starts with an earlier table, and RichEdit1 has typed text deleted first. The
    // earlier table must be replaced even when the new output is empty.
    void convertOtherInputs()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, pasted);
        QFETCH(QString, restored);
        QFETCH(QString, output);
        form->RichEdit2->setPlainText("an earlier table");
        form->RichEdit1->setFocus();
        QTest::keyClicks(form->RichEdit1, "typed");
        form->RichEdit1->selectAll();
        QTest::keyClick(form->RichEdit1, Qt::Key_Delete);
        if (!pasted.isEmpty())
            paste(form->RichEdit1, pasted);
        item(itemName)->trigger();
        QCOMPARE(form->RichEdit2->toPlainText(), output);
        QCOMPARE(form->RichEdit1->toPlainText(), restored);
        QCOMPARE(form->PageControl1->currentIndex(), 1);
    }

    // The window hands the engine the pasted text as it stands and gives the
    // input page back unchanged: it makes what the converter makes of the
    // same text, whatever the characters and line ends.
    void convertsExactlyWhatWasPasted_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("table"); // empty: whatever the converter makes
        const struct {
            const char* name;
            QString pasted;
        } inputs[] = {
            {"no-break space", QString::fromUtf8("00401008  6A\u00A000  j.")},
            {"no-break space, line end", QString::fromUtf8("00401008  6A\u00A000  j.\n")},
            {"line separator", QString::fromUtf8("00401000  55\u20288B EC  U..\n00401008  6A\n")},
            {"paragraph separator", QString::fromUtf8("00401000  55 8B\u2029EC  U..\n")},
            {"lone CR", "00401000  55 8B  U.\r00401008  6A 00  j.\r"},
            {"CR LF, no final line end", "00401000  55 8B  U.\r\n00401008  6A 00  j."},
            {"mixed line ends", "00401000  55\r\n00401008  8B\n00401010  EC\r00401018  83"},
        };
        // 7 inputs times 4 items give 28 rows, each compared against whatever the converter makes,
        // plus one row with a fixed result.
        const char* items[] = {"ASM1", "Ctable1", "Delphitable1", "VBtable1"};
        for (const auto& input : inputs) {
            for (const char* item : items)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(input.name, item))) << item << input.pasted << "";
        }
        // The fixed result shows the no-break space is not taken as a separator: the text after
        // "6A" is cut into the two-character pieces listed.
        QTest::newRow("no-break space, as the converter cuts it")
            << "Delphitable1" << QString::fromUtf8("00401008  6A\u00A000  j.")
            << QString::fromUtf8("table[1] := $6A;\ntable[2] := $\u00A00;\ntable[3] := $0j;\ntable[4] := $.;\n");
    }
    void convertsExactlyWhatWasPasted()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, pasted);
        QFETCH(QString, table);
        const std::map<QString, hexquill::TableKind> kinds{{"ASM1", hexquill::TableKind::Asm},
                                                           {"Ctable1", hexquill::TableKind::Cpp},
                                                           {"Delphitable1", hexquill::TableKind::Delphi},
                                                           {"VBtable1", hexquill::TableKind::Vb}};
        // The converter is run directly on the same bytes, giving the reference the window must
        // match.
        const std::string converted = hexquill::convertText(kinds.at(itemName), pasted.toStdString());
        if (!table.isEmpty())
            QCOMPARE(QString::fromStdString(converted), table);

        paste(form->RichEdit1, pasted);
        item(itemName)->trigger();
        // utf8Text compares bytes, so every character and line end must survive unchanged in both
        // panes.
        QCOMPARE(form->RichEdit2->utf8Text(), converted);
        QCOMPARE(form->RichEdit1->utf8Text(), pasted.toStdString());
        QCOMPARE(form->PageControl1->currentIndex(), 1);

        // What the user copies out of both pages.
        for (QPlainTextEdit* pane : {static_cast<QPlainTextEdit*>(form->RichEdit2), static_cast<QPlainTextEdit*>(form->RichEdit1)}) {
            pane->selectAll();
            pane->copy();
            QCOMPARE(QGuiApplication::clipboard()->text().toStdString(),
                     pane == form->RichEdit2 ? converted : pasted.toStdString());
        }
    }

    void errorBox_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("partial");
        // With 40 bytes of output room, Delphi lines of 17 bytes fit twice (34), and a third would
        // make 51. VB lines of 16 fit twice (32). The first db line is 43 bytes with its line end,
        // so nothing fits. C entries of 6 bytes fit six times (36), and a seventh would make 42.
        QTest::newRow("Delphi table") << "Delphitable1" << "table[1] := $55;\ntable[2] := $8B;\n";
        QTest::newRow("VB table") << "VBtable1" << "table(1) = &H55\ntable(2) = &H8B\n";
        QTest::newRow("ASM table") << "ASM1" << "";
        QTest::newRow("C++ table") << "Ctable1" << "0x55,\n0x8B,\n0xEC,\n0x83,\n0xC4,\n0xF0,\n";
    }
    // Starting on page 2, the overflowing output raises exactly one error box. The page stays
    // where it was and both the input and its saved copy still hold kDump. After the capacity is
    // restored, the same item works and page 1 comes forward.
    void errorBox()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, partial);
        paste(form->RichEdit1, kDump);
        form->PageControl1->setCurrentIndex(2);
        form->formView().setPaneCapacity(PaneId::Output, 40);

        item(itemName)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(reports.size(), std::size_t{1});
        QCOMPARE(reports[0].caption, QStringLiteral("window_tests"));
        QCOMPARE(reports[0].text, QStringLiteral("RichEdit line insertion error."));
        QCOMPARE(form->RichEdit2->toPlainText(), partial);
        QCOMPARE(form->RichEdit1->toPlainText(), kDump);
        QCOMPARE(form->RichEdit3->toPlainText(), kDump);
        QCOMPARE(form->PageControl1->currentIndex(), 2);
        reports.clear();

        // The window goes on working.
        form->formView().setPaneCapacity(PaneId::Output, hexquill::kDefaultPaneCapacity);
        item(itemName)->trigger();
        QVERIFY(reports.empty());
        QCOMPARE(form->RichEdit2->toPlainText(), expectedTable(itemName));
        QCOMPARE(form->RichEdit1->toPlainText(), kDump);
        QCOMPARE(form->PageControl1->currentIndex(), 1);
    }

    // A 40-byte limit on the saved copy makes the VB run fail while saving the input. The page
    // stays at 0, and the earlier Delphi table does not survive in RichEdit2.
    void errorWhileSavingTheInput()
    {
        paste(form->RichEdit1, kDump);
        form->Delphitable1->trigger();
        QCOMPARE(form->RichEdit2->toPlainText(), expectedTable("Delphitable1"));
        form->PageControl1->setCurrentIndex(0);
        form->formView().setPaneCapacity(PaneId::Saved, 40);

        form->VBtable1->trigger();
        QCOMPARE(reports.size(), std::size_t{1});
        QCOMPARE(reports[0].text, QStringLiteral("RichEdit line insertion error."));
        QCOMPARE(form->RichEdit1->toPlainText(), kDump);
        QCOMPARE(form->RichEdit2->toPlainText(), QString());
        QCOMPARE(form->PageControl1->currentIndex(), 0);
        reports.clear();
    }

    // A pane's capacity counts UTF-8 bytes, a CR LF as one, as in the Windows
    // window: a non-ASCII paste that fills the hidden copy exactly fits, one
    // byte less of room does not.
    void capacityCountsUtf8BytesWithOneALineEnd()
    {
        QString pasted;
        for (int line = 0; line < 4; ++line)
            pasted += QStringLiteral("0040100%1  55 8B  \u00E4\u00F6\u20AC\U0001F600\r\n").arg(line * 2);
        // Each line is 17 ASCII bytes, then 2 + 2 + 3 + 4 bytes for the four non-ASCII characters,
        // then CR LF: 30 bytes. Four lines give 120, and counting each CR LF as one gives 116.
        const std::size_t size = static_cast<std::size_t>(pasted.toUtf8().size()) - 4;
        // selectAll makes each paste replace the previous text; capacity 116 gives no report, 115
        // gives exactly one.
        for (const std::size_t capacity : {size, size - 1}) {
            form->RichEdit1->selectAll();
            paste(form->RichEdit1, pasted);
            form->formView().setPaneCapacity(PaneId::Saved, capacity);
            form->ASM1->trigger();
            QCOMPARE(reports.size(), std::size_t{capacity == size ? 0u : 1u});
            reports.clear();
        }
        // Restored so later conversions in this window are not limited.
        form->formView().setPaneCapacity(PaneId::Saved, hexquill::kDefaultPaneCapacity);
    }

    // A paste into the input page counts as the tables do: one that would
    // pass the capacity gets the error box and leaves the page as it was.
    void aPastePastTheCapacityIsRefused()
    {
        paste(form->RichEdit1, QStringLiteral("kept"));
        const QString pasted = QStringLiteral("00401000  55 \u00E4\r\n");
        // "00401000  55 " is 13 bytes, ä is 2 and CR LF 2, so 17 bytes, or 16 with the line end
        // counted once. A capacity of 15 refuses the paste and "kept" stays; 16 takes it with CR
        // LF intact.
        const std::size_t size = static_cast<std::size_t>(pasted.toUtf8().size()) - 1;
        form->RichEdit1->selectAll();
        form->formView().setPaneCapacity(PaneId::Input, size - 1);
        paste(form->RichEdit1, pasted);
        QCOMPARE(reports.size(), std::size_t{1});
        QCOMPARE(reports[0].text, QStringLiteral("RichEdit line insertion error."));
        QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("kept"));
        reports.clear();

        form->formView().setPaneCapacity(PaneId::Input, size);
        paste(form->RichEdit1, pasted);
        QVERIFY(reports.empty());
        QCOMPARE(QString::fromStdString(form->RichEdit1->utf8Text()), pasted);
        form->formView().setPaneCapacity(PaneId::Input, hexquill::kDefaultPaneCapacity);
    }

    // Exit is triggered from inside the event loop. The loop must end with 0, not the guard's 99,
    // and no Close event may reach the window.
    void exitEndsAtOnce()
    {
        CloseCounter counter;
        form->installEventFilter(&counter);
        paste(form->RichEdit1, kDump);
        // Queued with 0 delay so the trigger runs once runEventLoop has started the loop.
        QTimer::singleShot(0, form->Exit1, &QAction::trigger);
        QCOMPARE(runEventLoop(), 0);
        QCOMPARE(counter.closes, 0);
        form->removeEventFilter(&counter);
    }

    // The close box ends the loop with 0 and leaves the window hidden.
    void closeBoxEndsAtOnce()
    {
        paste(form->RichEdit1, kDump);
        QTimer::singleShot(0, form, &QWidget::close);
        QCOMPARE(runEventLoop(), 0);
        QVERIFY(!form->isVisible());
    }
};

// A hand-written main in place of QTEST_MAIN, so the program's own Application and window error
// box are set up before the tests run.
int main(int argc, char** argv)
{
    hexquill::toolkit::Application app(argc, argv);
    hexquill::qt::useWindowErrorBox();
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
