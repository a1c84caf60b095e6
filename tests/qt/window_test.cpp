/*
 * Drives the main window of a converter that turns a pasted hex dump into byte tables, checking it
 * through Qt Test slots that each start from a freshly built and shown TForm1. The tests read the
 * window's named members and its child objects, trigger its menu actions, and compare the text
 * left in the three panes, the current page and the global TableStr. Error boxes are rerouted into
 * the reports vector, so a test can check exactly which errors appeared, and cleanup fails any
 * test that leaves one behind. Exit and window close are checked by running the real event loop
 * under a timeout.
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

#include <vector>

#include "application.h"
#include "click_label.h"
#include "main.h"
#include "page_control.h"
#include "picture_box.h"
#include "rules.h"
#include "status_bar.h"
#include "text_pane_edit.h"

using hexquill::toolkit::ErrorReport;

namespace {

// Filled by the reporter installed in initTestCase; a test that expects an error must clear it
// before cleanup, which fails on any report left over.
std::vector<ErrorReport> reports;

// Two dump lines, each with an address, up to eight hex bytes and a character column; together
// they hold eleven bytes (8 + 3), and the trailing newline matters to tests that compare the pane
// text exactly.
const QString kDump = QStringLiteral("00401000  55 8B EC 83 C4 F0 B8 00  U.......\n"
                                     "00401008  6A 00 E8                 j..\n");

// Gives the full output pane text expected after converting kDump with the named menu item; the
// indexed formats number the bytes from 1 to 11, and unknown names give an empty string.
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
    // One db line for each dump line, so the eight-byte line and the three-byte line stay apart.
    if (item == "ASM1")
        return "db 055h,08Bh,0ECh,083h,0C4h,0F0h,0B8h,000h\ndb 06Ah,000h,0E8h\n";
    // A single line with a leading space and no trailing newline, unlike the other formats; the
    // count 11 is the number of bytes in kDump.
    if (item == "Ctable1")
        return " BYTE table[11] = {0x55,0x8B,0xEC,0x83,0xC4,0xF0,0xB8,0x00,0x6A,0x00,0xE8}";
    return {};
}

// Value expected in TableStr after a conversion: the last db line for ASM1 and the plain word for
// every other item.
std::string expectedTableStr(const QString& item)
{
    return item == "ASM1" ? "db 06Ah,000h,0E8h" : "table";
}

// Goes through the system clipboard so the pane's own paste path runs; it replaces whatever the
// clipboard held.
void paste(QPlainTextEdit* pane, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    pane->paste();
}

// Runs the event loop until something ends it; gives up with 99 after 10 s.
int runEventLoop()
{
    // The exit code 99 keeps a timeout apart from a normal quit, which tests expect to return 0.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QCoreApplication::exec();
}

// Event filter that counts Close events reaching the watched object.
class CloseCounter : public QObject {
public:
    int closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The bool adds 1 for each Close event and 0 for anything else.
        closes += event->type() == QEvent::Close;
        // Returning false lets every event go on to the watched object, so counting never changes
        // its behaviour.
        return false;
    }
};

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

    TForm1* form = nullptr;

    // Finds only QAction objects, so it returns null for submenu names such as File1 or
    // Trivodatato1, which are QMenu objects.
    QAction* item(const QString& name) const { return form->findChild<QAction*>(name); }

private slots:
    void initTestCase()
    {
        // Installed once for the whole run; the lambda appends every report to the shared vector
        // instead of showing a box.
        hexquill::toolkit::setErrorReporter([](const ErrorReport& r) { reports.push_back(r); });
    }

    void init()
    {
        reports.clear();
        form = new TForm1;
        // Sets the global the window code uses; cleanup expects deleting the form to reset it to
        // null.
        Form1 = form;
        form->show();
        // Waits until the window is really mapped, because geometry, visibility and focus checks
        // depend on it.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup()
    {
        delete form;
        form = nullptr;
        QCOMPARE(Form1, nullptr);
        // Any error report not cleared by the test itself fails the test here.
        QVERIFY2(reports.empty(), "an error box nobody expected");
    }

    // One row per named component, with its exact class name and the object name of its direct
    // parent; an empty parent name skips the parent check.
    void componentTree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parentName");
        QTest::newRow("StatusBar1") << "StatusBar1" << "hexquill::toolkit::StatusBar" << "Form1";
        QTest::newRow("MainMenu1") << "MainMenu1" << "QMenuBar" << "Form1";
        QTest::newRow("File1") << "File1" << "QMenu" << "MainMenu1";
        QTest::newRow("Exit1") << "Exit1" << "QAction" << "File1";
        QTest::newRow("PageControl1") << "PageControl1" << "hexquill::toolkit::PageControl" << "Form1";
        QTest::newRow("TabSheet1") << "TabSheet1" << "QWidget" << "";
        QTest::newRow("TabSheet2") << "TabSheet2" << "QWidget" << "";
        QTest::newRow("RichEdit1") << "RichEdit1" << "hexquill::toolkit::TextPaneEdit" << "TabSheet1";
        QTest::newRow("RichEdit2") << "RichEdit2" << "hexquill::toolkit::TextPaneEdit" << "TabSheet2";
        QTest::newRow("Convert1") << "Convert1" << "QMenu" << "MainMenu1";
        QTest::newRow("Trivodatato1") << "Trivodatato1" << "QMenu" << "Convert1";
        QTest::newRow("ASM1") << "ASM1" << "QAction" << "Trivodatato1";
        QTest::newRow("Ctable1") << "Ctable1" << "QAction" << "Trivodatato1";
        QTest::newRow("Delphitable1") << "Delphitable1" << "QAction" << "Trivodatato1";
        QTest::newRow("VBtable1") << "VBtable1" << "QAction" << "Trivodatato1";
        QTest::newRow("RichEdit3") << "RichEdit3" << "hexquill::toolkit::TextPaneEdit" << "TabSheet1";
        QTest::newRow("TabSheet3") << "TabSheet3" << "QWidget" << "";
        QTest::newRow("Image1") << "Image1" << "hexquill::toolkit::PictureBox" << "TabSheet3";
        QTest::newRow("Image2") << "Image2" << "hexquill::toolkit::PictureBox" << "TabSheet3";
        QTest::newRow("Image3") << "Image3" << "hexquill::toolkit::PictureBox" << "TabSheet3";
        QTest::newRow("Label1") << "Label1" << "QLabel" << "TabSheet3";
        QTest::newRow("Label2") << "Label2" << "QLabel" << "TabSheet3";
        QTest::newRow("Label3") << "Label3" << "QLabel" << "TabSheet3";
        QTest::newRow("Label4") << "Label4" << "hexquill::toolkit::ClickLabel" << "TabSheet3";
        QTest::newRow("Label5") << "Label5" << "hexquill::toolkit::ClickLabel" << "TabSheet3";
    }
    void componentTree()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, parentName);
        // findChildren searches the whole tree, so a size of 1 also proves that no other object
        // shares the name.
        const QList<QObject*> found = form->findChildren<QObject*>(name);
        QCOMPARE(found.size(), 1);
        QObject* component = found.first();
        QCOMPARE(QString(component->metaObject()->className()), kind);
        if (!parentName.isEmpty())
            QCOMPARE(component->parent()->objectName(), parentName);
    }

    // Checks that each public member of TForm1 is the same object that a by-name lookup finds, and
    // that the main window slots hold the expected members.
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
        for (const auto& [member, name] : members)
            QCOMPARE(member, form->findChild<QObject*>(name));

        // Pages in order, and the hidden pane created beneath the input pane.
        QCOMPARE(form->PageControl1->count(), 3);
        QCOMPARE(form->PageControl1->widget(0), form->TabSheet1);
        QCOMPARE(form->PageControl1->widget(1), form->TabSheet2);
        QCOMPARE(form->PageControl1->widget(2), form->TabSheet3);
        const QObjectList onInputPage = form->TabSheet1->children();
        // children() keeps insertion order, so a lower index means RichEdit3 was added to the page
        // before RichEdit1.
        QVERIFY(onInputPage.indexOf(form->RichEdit3) < onInputPage.indexOf(form->RichEdit1));
    }

    void captions()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Hexquill v.0.2a - by Krelm"));
        QCOMPARE(form->PageControl1->tabText(0), QStringLiteral("[ Trivo data ]"));
        QCOMPARE(form->PageControl1->tabText(1), QStringLiteral("[ Table data ]"));
        QCOMPARE(form->PageControl1->tabText(2), QStringLiteral("[ Help and contact ]"));
        QCOMPARE(form->PageControl1->tabPosition(), QTabWidget::North);
        QCOMPARE(form->StatusBar1->simpleText(), QStringLiteral(" TrivoDump to table convertor ..."));
        QVERIFY(form->StatusBar1->isSizeGripEnabled());
    }

    void menu_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("mnemonic");
        QTest::newRow("File1") << "File1" << "&File" << QChar('F');
        QTest::newRow("Exit1") << "Exit1" << "&Exit" << QChar('E');
        QTest::newRow("Convert1") << "Convert1" << "&Convert" << QChar('C');
        QTest::newRow("Trivodatato1") << "Trivodatato1" << "&Trivo data to ..." << QChar('T');
        QTest::newRow("ASM1") << "ASM1" << "&ASM table" << QChar('A');
        QTest::newRow("Ctable1") << "Ctable1" << "&C++ table" << QChar('C');
        QTest::newRow("Delphitable1") << "Delphitable1" << "&Delphi table" << QChar('D');
        QTest::newRow("VBtable1") << "VBtable1" << "&VB table" << QChar('V');
    }
    // The text must carry an ampersand before the mnemonic letter; Convert1 and Ctable1 both use C
    // but sit in different menus.
    void menu()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QChar, mnemonic);
        QAction* action = item(name);
        // Submenus have no QAction child of their own name, so their menuAction is used instead.
        if (!action)
            action = form->findChild<QMenu*>(name)->menuAction();
        QCOMPARE(action->text(), text);
        QCOMPARE(hexquill::toolkit::mnemonicOf(action->text()), mnemonic);
        // No item has a keyboard shortcut; only the mnemonics reach them from the keyboard.
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());
    }

    void menuOrder()
    {
        // Compares whole action lists, which checks both order and that no extra items exist.
        QCOMPARE(form->MainMenu1->actions(), (QList<QAction*>{form->File1->menuAction(), form->Convert1->menuAction()}));
        QCOMPARE(form->File1->actions(), QList<QAction*>{form->Exit1});
        QCOMPARE(form->Convert1->actions(), QList<QAction*>{form->Trivodatato1->menuAction()});
        QCOMPARE(form->Trivodatato1->actions(),
                 (QList<QAction*>{form->ASM1, form->Ctable1, form->Delphitable1, form->VBtable1}));
    }

    void startState()
    {
        QCOMPARE(form->PageControl1->currentIndex(), 0);
        QCOMPARE(form->RichEdit1->toPlainText(), QString());
        QCOMPARE(form->RichEdit2->toPlainText(), QString());
        // The hidden pane starts with its own object name as text, while the two visible panes
        // start empty.
        QCOMPARE(form->RichEdit3->toPlainText(), QStringLiteral("RichEdit3"));
        QVERIFY(form->RichEdit1->isVisible());
        QVERIFY(!form->RichEdit1->isReadOnly());
        QVERIFY(!form->RichEdit2->isReadOnly());
        QCOMPARE(form->RichEdit3->focusPolicy(), Qt::NoFocus);
        QCOMPARE(form->RichEdit3->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(form->RichEdit3->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // TableStr is a global left empty until the first conversion.
        QCOMPARE(TableStr, std::string());
    }

    void hiddenPaneNeverShown_data()
    {
        QTest::addColumn<QSize>("size");
        // An invalid QSize means the test keeps the window's design size.
        QTest::newRow("design size") << QSize();
        QTest::newRow("larger") << QSize(900, 700);
        QTest::newRow("smaller") << QSize(300, 200);
    }
    void hiddenPaneNeverShown()
    {
        QFETCH(QSize, size);
        // isHidden is true only when the widget was hidden explicitly, so checking it as well as
        // isVisible rules out the pane merely sitting on an unshown page.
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
        // frameGeometry includes the window frame, so this fixes the outer position and size at
        // first show.
        QCOMPARE(form->frameGeometry(), QRect(246, 157, 546, 402));
    }

    void layoutFollowsSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize();
        QTest::newRow("larger") << QSize(900, 700);
        QTest::newRow("smaller") << QSize(320, 240);
    }
    void layoutFollowsSize()
    {
        QFETCH(QSize, size);
        if (size.isValid()) {
            form->resize(size);
            QCoreApplication::processEvents();
        }
        const QRect client = form->rect();
        const QRect status = form->StatusBar1->geometry();
        // The status bar keeps a fixed height of 19 and fills the full width along the bottom
        // edge.
        QCOMPARE(status.height(), 19);
        QCOMPARE(status.bottom(), client.bottom());
        QCOMPARE(status.width(), client.width());
        const QRect pages = form->PageControl1->geometry();
        // QRect::bottom() is inclusive, hence the +1 and -1 for the page control filling exactly
        // the gap between menu bar and status bar.
        QCOMPARE(pages.top(), form->MainMenu1->geometry().bottom() + 1);
        QCOMPARE(pages.bottom(), status.top() - 1);
        QCOMPARE(pages.width(), client.width());
        QCOMPARE(form->RichEdit1->geometry(), form->TabSheet1->rect());
        // RichEdit2 is only checked after its page is current, so its sheet has been laid out.
        form->PageControl1->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QCOMPARE(form->RichEdit2->geometry(), form->TabSheet2->rect());
    }

    void longLinesRewrap()
    {
        // A single block of 400 digits with no spaces, so it can wrap only if the pane breaks
        // lines inside a word.
        form->RichEdit1->setPlainText(QString(400, QChar('7')));
        QCoreApplication::processEvents();
        const int rows = form->RichEdit1->document()->firstBlock().layout()->lineCount();
        QVERIFY(rows > 1);
        form->resize(form->width() * 2, form->height());
        QCoreApplication::processEvents();
        // Doubling the width must lower the row count, which shows wrapping follows the pane width
        // rather than a fixed column.
        QVERIFY(form->RichEdit1->document()->firstBlock().layout()->lineCount() < rows);
    }

    void fonts()
    {
        QCOMPARE(form->font().families().value(0), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form->font().pointSize(), 8);
        QCOMPARE(form->PageControl1->font(), form->font());
        QCOMPARE(form->RichEdit3->font(), form->font());
        // Both input and output panes must use a 12-pixel font in which every sampled character,
        // including narrow and wide ones, advances as far as 'x'.
        for (QWidget* pane : {static_cast<QWidget*>(form->RichEdit1), static_cast<QWidget*>(form->RichEdit2)}) {
            QCOMPARE(QFontInfo(pane->font()).pixelSize(), 12);
            const QFontMetrics metrics(pane->font());
            for (QChar c : QStringLiteral("iW.M0 #|"))
                QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance('x'));
        }
        // The status bar keeps the application's default font for its class instead of inheriting
        // the form's font.
        QVERIFY(form->StatusBar1->font() != form->font());
        QCOMPARE(form->StatusBar1->font().family(), QApplication::font(form->StatusBar1).family());
    }

    void pictures()
    {
        const QList<QSize> windowSizes = form->windowIcon().availableSizes();
        QVERIFY(windowSizes.contains(QSize(16, 16)));
        for (QAction* action : {form->Exit1, form->Trivodatato1->menuAction(), form->ASM1}) {
            // Each icon is rendered at 16x16 and converted to ARGB32 so alpha can be read per
            // pixel: the corner pixel must be transparent and the centre opaque.
            const QImage image = action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(16, 16));
            QCOMPARE(qAlpha(image.pixel(0, 15)), 0);
            QCOMPARE(qAlpha(image.pixel(8, 8)), 255);
        }
        // Equal cache keys mean the four table items share one icon, while Exit1 and the
        // Trivodatato1 submenu each have a different one.
        const qint64 table = form->ASM1->icon().cacheKey();
        QCOMPARE(form->Ctable1->icon().cacheKey(), table);
        QCOMPARE(form->Delphitable1->icon().cacheKey(), table);
        QCOMPARE(form->VBtable1->icon().cacheKey(), table);
        QVERIFY(form->Exit1->icon().cacheKey() != table);
        QVERIFY(form->Trivodatato1->icon().cacheKey() != form->Exit1->icon().cacheKey());
        QVERIFY(form->File1->icon().isNull());
        QVERIFY(form->Convert1->icon().isNull());
    }

    void tabNeverStopsInHiddenPane()
    {
        // Keyboard focus only works in the active window, so the test waits for activation before
        // sending keys.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->RichEdit1->setPlainText("dump");
        form->RichEdit1->setFocus();
        QVERIFY(form->RichEdit1->hasFocus());
        QList<QWidget*> visited;
        for (int i = 0; i < 8; ++i) {
            // Eight Tab presses are enough to cycle back to RichEdit1; the unchanged text
            // afterwards shows Tab moves focus rather than inserting a tab character.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QVERIFY(!visited.contains(form->RichEdit3));
        QVERIFY(visited.contains(form->RichEdit1));
        QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("dump"));
    }

    // Four items times three start pages gives twelve rows, named like "ASM1 from page 2".
    void convert_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<int>("startPage");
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

        // Converting twice must give the same output, so each run replaces the output pane rather
        // than appending to it.
        for (int run = 0; run < 2; ++run) {
            item(itemName)->trigger();
            QCoreApplication::processEvents();
            QCOMPARE(form->RichEdit2->toPlainText(), expectedTable(itemName));
            QCOMPARE(form->RichEdit1->toPlainText(), kDump);
            // After a conversion the hidden pane holds a copy of the input, and the window
            // switches to the output page whatever page it started on.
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
        // Drops the final newline; the row expects the input pane to hold kDump with its newline
        // again after conversion.
        const QString lastLineOpen = kDump.chopped(1);
        QTest::newRow("no line end after the last line")
            << "ASM1" << lastLineOpen << kDump << expectedTable("ASM1");
        QTest::newRow("empty input") << "Delphitable1" << "" << "" << "";
        // Lines carrying an address or nothing at all give no table entries, so the output is
        // empty.
        QTest::newRow("lines without bytes")
            << "VBtable1" << "Address\n \n\n00401000\n" << "Address\n \n\n00401000\n" << "";
        // The lowercase byte is copied as typed, and the single character "b" yields no entry, so
        // only one line is written.
        QTest::newRow("pane edited by hand")
            << "Delphitable1" << "00401000  0a b\n" << "00401000  0a b\n" << "table[1] := $0a;\n";
    }
    void convertOtherInputs()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, pasted);
        QFETCH(QString, restored);
        QFETCH(QString, output);
        // Seeds the output pane and types text that is then selected and deleted, to show the
        // conversion clears the old table and sees only the pasted input.
        form->RichEdit2->setPlainText("an earlier table");
        form->RichEdit1->setFocus();
        QTest::keyClicks(form->RichEdit1, "typed");
        form->RichEdit1->selectAll();
        QTest::keyClick(form->RichEdit1, Qt::Key_Delete);
        // For the empty case the pane is left empty after the delete.
        if (!pasted.isEmpty())
            paste(form->RichEdit1, pasted);
        // No event processing follows the trigger, so conversion must update the panes
        // synchronously.
        item(itemName)->trigger();
        QCOMPARE(form->RichEdit2->toPlainText(), output);
        QCOMPARE(form->RichEdit1->toPlainText(), restored);
        QCOMPARE(form->PageControl1->currentIndex(), 1);
    }

    // The partial text is what fits in the output pane once its capacity is cut to 40 before the
    // failing insertion.
    void errorBox_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("partial");
        // Each line is 17 characters, so two fit (34) and a third would reach 51.
        QTest::newRow("Delphi table") << "Delphitable1" << "table[1] := $55;\ntable[2] := $8B;\n";
        QTest::newRow("VB table") << "VBtable1" << "table(1) = &H55\ntable(2) = &H8B\n";
        // The first db line is 43 characters with its newline, so nothing fits.
        QTest::newRow("ASM table") << "ASM1" << "";
        // The partial C++ output is written one byte per line: six lines of 6 characters make 36,
        // and a seventh would reach 42.
        QTest::newRow("C++ table") << "Ctable1" << "0x55,\n0x8B,\n0xEC,\n0x83,\n0xC4,\n0xF0,\n";
    }
    void errorBox()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, partial);
        paste(form->RichEdit1, kDump);
        form->PageControl1->setCurrentIndex(2);
        // Lowering the capacity forces the line insertion to fail while the table is being
        // written.
        form->RichEdit2->setCapacity(40);

        item(itemName)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(reports.size(), std::size_t{1});
        QCOMPARE(reports[0].caption, QStringLiteral("window_tests"));
        QCOMPARE(reports[0].text, QStringLiteral("RichEdit line insertion error."));
        QCOMPARE(form->RichEdit2->toPlainText(), partial);
        QCOMPARE(form->RichEdit1->toPlainText(), kDump);
        // The hidden pane still receives the input copy, and the page stays at 2 because the
        // switch to the output page is skipped after the error.
        QCOMPARE(form->RichEdit3->toPlainText(), kDump);
        QCOMPARE(form->PageControl1->currentIndex(), 2);
        // Cleared here so the second trigger can prove no new report appears, and so cleanup does
        // not fail.
        reports.clear();

        // The window goes on working.
        form->RichEdit2->setCapacity(hexquill::kDefaultPaneCapacity);
        item(itemName)->trigger();
        QVERIFY(reports.empty());
        QCOMPARE(form->RichEdit2->toPlainText(), expectedTable(itemName));
        QCOMPARE(form->RichEdit1->toPlainText(), kDump);
        QCOMPARE(form->PageControl1->currentIndex(), 1);
    }

    // Fails while copying the input into the hidden pane: kDump's first line is 44 characters with
    // its newline, more than the capacity of 40.
    void errorWhileSavingTheInput()
    {
        paste(form->RichEdit1, kDump);
        form->Delphitable1->trigger();
        QCOMPARE(form->RichEdit2->toPlainText(), expectedTable("Delphitable1"));
        form->PageControl1->setCurrentIndex(0);
        form->RichEdit3->setCapacity(40);

        form->VBtable1->trigger();
        QCOMPARE(reports.size(), std::size_t{1});
        QCOMPARE(reports[0].text, QStringLiteral("RichEdit line insertion error."));
        QCOMPARE(form->RichEdit1->toPlainText(), kDump);
        // The earlier table is gone and the page is not switched, so the failure leaves an empty
        // output pane.
        QCOMPARE(form->RichEdit2->toPlainText(), QString());
        QCOMPARE(form->PageControl1->currentIndex(), 0);
        reports.clear();
    }

    void exitEndsAtOnce()
    {
        CloseCounter counter;
        form->installEventFilter(&counter);
        paste(form->RichEdit1, kDump);
        // The zero-delay shot is queued until the loop below starts, so Exit runs inside a real
        // event loop.
        QTimer::singleShot(0, form->Exit1, &QAction::trigger);
        QCOMPARE(runEventLoop(), 0);
        // Exit must end the loop with code 0 before the timeout, even with input present, and
        // without any Close event reaching the form.
        QCOMPARE(counter.closes, 0);
        form->removeEventFilter(&counter);
    }

    void closeBoxEndsAtOnce()
    {
        paste(form->RichEdit1, kDump);
        // Closing the only window must end the loop with code 0, as the close box would.
        QTimer::singleShot(0, form, &QWidget::close);
        QCOMPARE(runEventLoop(), 0);
        QVERIFY(!form->isVisible());
    }
};

// The toolkit Application object is created first; qExec then runs initTestCase once and, around
// each test slot, init and cleanup.
int main(int argc, char** argv)
{
    hexquill::toolkit::Application app(argc, argv);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
