/*
 * Exercises the toolkit layer against a running Application: titles, full stops, mnemonics, error
 * reporting, forms, the text pane, pages, the status bar, bitmaps and fonts. Error reports are
 * rerouted into the file-level list for the whole run, and that list is emptied before each test.
 * Tests that must see the real message box swap the default reporter back for a moment. The pane
 * tests compare the Qt view of the text with the engine pane it converts to and from, so edits
 * made through either side must show in the other.
 */
#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <vector>

#include "application.h"
#include "page_control.h"
#include "rules.h"
#include "status_bar.h"
#include "text_pane_edit.h"
#include "window_support.h"

using namespace hexquill::toolkit;

namespace {

// Collects every report made while the test reporter is installed; init empties it before each
// test so counts start at zero.
std::vector<ErrorReport> reports;

void record(const ErrorReport& report)
{
    reports.push_back(report);
}

// Number of pixels of img that have exactly colour c.
int pixelsOf(const QImage& img, QColor c)
{
    // Converting to RGB32 drops alpha, so the comparison depends only on red, green and blue.
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += QColor(rgb.pixel(x, y)) == c;
    return n;
}

// Throws from inside event handling so the tests can check that the application backstops
// exceptions escaping an event.
class EventThrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Thrown from an event handler");
        return QObject::event(e);
    }
};

// Keeps the sender it was called with, then throws, so one trigger shows both the argument passed
// and the report made.
class ClickReceiver : public QObject {
public:
    QObject* sender = nullptr;
    void Click(QObject* Sender)
    {
        sender = Sender;
        throw std::runtime_error("Handler failed");
    }
};

} // namespace

class ToolkitTest : public QObject {
    Q_OBJECT

    ErrorReporter defaultReporter_;

private slots:
    // setErrorReporter hands back the reporter it replaces; keeping it lets the last step and the
    // message-box test put the default back.
    void initTestCase() { defaultReporter_ = setErrorReporter(record); }
    void init() { reports.clear(); }
    void cleanupTestCase() { setErrorReporter(defaultReporter_); }

    void titleFromFileName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        // The rows expect the name to be cut at the first dot, the first character kept as it is
        // and the rest lowered, so "HEXQUILL.EXE" gives "Hexquill".
        QTest::newRow("plain lower case") << "hexquill" << "hexquill";
        QTest::newRow("upper case with extension") << "HEXQUILL.EXE" << "Hexquill";
        QTest::newRow("mixed case") << "HexQuill.exe" << "Hexquill";
        QTest::newRow("cut at the first dot") << "Hexquill.tar.gz" << "Hexquill";
        QTest::newRow("single character") << "x.exe" << "x";
        QTest::newRow("digit first") << "7zip.EXE" << "7zip";
        QTest::newRow("underscore and digits") << "WINDOW_TESTS2" << "Window_tests2";
        QTest::newRow("non-ASCII lowered") << QString::fromUtf8("ÄRGER.EXE") << QString::fromUtf8("Ärger");
        // Cutting at a first-character dot leaves nothing, so the title is empty.
        QTest::newRow("leading dot") << ".hidden" << "";
        QTest::newRow("empty") << "" << "";
    }
    void titleFromFileName()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QCOMPARE(hexquill::toolkit::titleFromFileName(fileName), title);
    }

    // Expects the title to come from the test executable's own name.
    void applicationTitleFromExecutable() { QCOMPARE(applicationTitle(), QStringLiteral("toolkit_tests")); }

    void fullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "RichEdit line insertion error" << "RichEdit line insertion error.";
        QTest::newRow("digit") << "Code 7" << "Code 7.";
        // Codes 45, 46 and 47 pin the boundary: a trailing minus or full stop gets no full stop
        // added, a slash does.
        QTest::newRow("slash, code 47") << "a/" << "a/.";
        QTest::newRow("colon") << "Reason:" << "Reason:.";
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("Erreur générée") << QString::fromUtf8("Erreur générée.");
        QTest::newRow("full stop, code 46") << "Done." << "Done.";
        QTest::newRow("minus, code 45") << "a-" << "a-";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("closing parenthesis") << "(a)" << "(a)";
        // A trailing blank, comma, closing parenthesis or exclamation mark also counts as an
        // ending, so no full stop is added.
        QTest::newRow("blank") << "trailing " << "trailing ";
        QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
        QTest::newRow("empty") << "" << "";
    }
    void fullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(withFullStop(message), text);
    }

    void mnemonics_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        // The rows expect each caption to take the first letter or digit not yet taken on its
        // level, ignoring case.
        QTest::newRow("menu bar") << QStringList{"File", "Convert"} << QStringList{"&File", "&Convert"};
        QTest::newRow("own mnemonic kept") << QStringList{"&Exit"} << QStringList{"&Exit"};
        QTest::newRow("single submenu") << QStringList{"Trivo data to ..."} << QStringList{"&Trivo data to ..."};
        QTest::newRow("table items") << QStringList{"ASM table", "C++ table", "Delphi table", "VB table"}
                                     << QStringList{"&ASM table", "&C++ table", "&Delphi table", "&VB table"};
        // "Copy" takes C, so "Cut" moves on to u and "Close" to l.
        QTest::newRow("taken letters skipped") << QStringList{"Copy", "Cut", "Close"}
                                               << QStringList{"&Copy", "C&ut", "C&lose"};
        QTest::newRow("case ignored") << QStringList{"apple", "Avocado"} << QStringList{"&apple", "A&vocado"};
        // A caption's own '&' mnemonic is reserved before any caption is marked, even when it
        // comes later, so "Copy" gives way to "&Cut".
        QTest::newRow("later own mnemonic reserved") << QStringList{"Copy", "&Cut"} << QStringList{"C&opy", "&Cut"};
        QTest::newRow("own mnemonic counts case-blind") << QStringList{"&edit", "Exit"} << QStringList{"&edit", "E&xit"};
        QTest::newRow("digits") << QStringList{"1st", "12", "21"} << QStringList{"&1st", "1&2", "21"};
        QTest::newRow("blanks and signs passed over") << QStringList{"... + x"} << QStringList{"... + &x"};
        QTest::newRow("nothing left") << QStringList{"A", "a", "..."} << QStringList{"&A", "a", "..."};
        // "&&" is a literal ampersand, not a mnemonic, so S is still free and gets marked.
        QTest::newRow("literal ampersand") << QStringList{"&&Save"} << QStringList{"&&&Save"};
        // Only ASCII letters are taken, so Ä is skipped and r is marked.
        QTest::newRow("non-ASCII letters passed over") << QStringList{QString::fromUtf8("Ärger")}
                                                       << QStringList{QString::fromUtf8("Ä&rger")};
        QTest::newRow("empty level") << QStringList{} << QStringList{};
    }
    void mnemonics()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(withAutomaticMnemonics(captions), marked);
    }

    void mnemonicsOnMenus()
    {
        QMenuBar bar;
        QMenu* file = bar.addMenu("File");
        QAction* exitItem = file->addAction("&Exit");
        QAction* exportItem = file->addAction("Export");
        file->addSeparator();
        QMenu* recent = file->addMenu("Recent");
        QAction* first = recent->addAction("Readme");
        QMenu* format = bar.addMenu("Format");

        // One call on the bar's actions must reach every submenu, each level keeping its own set
        // of taken letters.
        applyAutomaticMnemonics(bar.actions());

        QCOMPARE(file->title(), QStringLiteral("&File"));
        // File already holds F on the bar, so Format moves to o.
        QCOMPARE(format->title(), QStringLiteral("F&ormat"));
        QCOMPARE(exitItem->text(), QStringLiteral("&Exit"));
        // The own "&Exit" holds E, so Export moves to x.
        QCOMPARE(exportItem->text(), QStringLiteral("E&xport"));
        QCOMPARE(recent->title(), QStringLiteral("&Recent"));
        // The submenu is a separate level, so R is free again there even though Recent took it one
        // level up.
        QCOMPARE(first->text(), QStringLiteral("&Readme"));
        // mnemonicOf is expected to return the marked letter in upper case.
        QCOMPARE(mnemonicOf(exportItem->text()), QChar('X'));
    }

    void escapingErrors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("texts");
        // Each kind picks a throw in the guarded lambda; the expected texts have the full stop
        // added only where one is missing.
        QTest::newRow("standard exception") << 0 << QStringList{"Disk full."};
        QTest::newRow("message with its full stop") << 1 << QStringList{"Stopped."};
        QTest::newRow("pane error") << 2 << QStringList{"RichEdit line insertion error."};
        // SilentAbort ends the guarded code without any report.
        QTest::newRow("silent abort") << 3 << QStringList{};
        // Anything that is not a std::exception is reported with a fixed generic text.
        QTest::newRow("not a std::exception") << 4 << QStringList{"Unknown error."};
        QTest::newRow("nothing thrown") << 5 << QStringList{};
    }
    void escapingErrors()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        bool finished = false;
        runGuarded([&] {
            switch (kind) {
            case 0: throw std::runtime_error("Disk full");
            case 1: throw std::logic_error("Stopped.");
            case 2: throw hexquill::PaneError();
            case 3: throw SilentAbort();
            case 4: throw 42;
            default: break;
            }
            finished = true;
        });
        // Only the row that throws nothing lets the lambda run to its end.
        QCOMPARE(finished, kind == 5);
        QStringList shown;
        for (const ErrorReport& r : reports) {
            // Every report is captioned with the application title.
            QCOMPARE(r.caption, QStringLiteral("toolkit_tests"));
            shown << r.text;
        }
        QCOMPARE(shown, texts);
    }

    void bindClickPassesSenderAndReports()
    {
        QAction item("Item");
        ClickReceiver receiver;
        bindClick(&item, &receiver, &ClickReceiver::Click);
        item.trigger();
        // bindClick passes the triggering action as the sender.
        QCOMPARE(receiver.sender, &item);
        QCOMPARE(reports.size(), std::size_t{1});
        // The handler's exception is caught and reported with a full stop added, instead of
        // leaving the trigger call.
        QCOMPARE(reports[0].text, QStringLiteral("Handler failed."));

        // The binding ends with the receiver.
        auto other = std::make_unique<ClickReceiver>();
        QAction second("Second");
        bindClick(&second, other.get(), &ClickReceiver::Click);
        other.reset();
        second.trigger();
        // After the receiver is destroyed, triggering calls nothing and reports nothing, so the
        // count stays at one.
        QCOMPARE(reports.size(), std::size_t{1});
    }

    void notifyBackstop_data()
    {
        QTest::addColumn<bool>("posted");
        QTest::newRow("sent") << false;
        QTest::newRow("posted through the event loop") << true;
    }
    void notifyBackstop()
    {
        QFETCH(bool, posted);
        EventThrower thrower;
        if (posted) {
            // The posted row sends the event through the event loop, which the sent row does not,
            // so the backstop is checked on both paths.
            QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
            QCoreApplication::processEvents();
        } else {
            QEvent event(QEvent::User);
            // The exception is caught, and the event then counts as not handled, so sendEvent
            // returns false.
            QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
        }
        QCOMPARE(reports.size(), std::size_t{1});
        QCOMPARE(reports[0].text, QStringLiteral("Thrown from an event handler."));
        QCOMPARE(reports[0].caption, QStringLiteral("toolkit_tests"));
    }

    void defaultReporterShowsCriticalBoxWithOk()
    {
        // The real reporter shows the box and does not return until it is closed, so this timer
        // finds the visible box and clicks OK from inside that wait.
        setErrorReporter(defaultReporter_);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString caption, text;
        QMessageBox::StandardButtons buttons;
        int buttonCount = -1;
        bool seen = false;
        QTimer closer;
        closer.setInterval(10);
        connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                seen = true;
                icon = box->icon();
                caption = box->windowTitle();
                text = box->text();
                buttons = box->standardButtons();
                buttonCount = int(box->buttons().size());
                // Only the OK button is clicked, so the test stops in the box if the box lacks
                // one.
                box->button(QMessageBox::Ok)->click();
            }
        });
        closer.start();
        runGuarded([] { throw hexquill::PaneError(); });
        closer.stop();
        // The collecting reporter goes back in straight away, so later tests still record instead
        // of showing boxes.
        setErrorReporter(record);

        QVERIFY(seen);
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(caption, QStringLiteral("toolkit_tests"));
        QCOMPARE(text, QStringLiteral("RichEdit line insertion error."));
        // The box must hold exactly one standard button, OK.
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(buttonCount, 1);
    }

    void createFormAndRun()
    {
        auto* app = qobject_cast<Application*>(qApp);
        QVERIFY(app);
        QWidget* first = nullptr;
        QWidget* second = nullptr;
        // createForm fills in the pointer it is given; the first form created becomes the main
        // form.
        app->createForm(first);
        app->createForm(second);
        QVERIFY(first && second && first != second);
        QCOMPARE(app->mainForm(), first);
        // Creating a form does not show it; run does.
        QVERIFY(!first->isVisible());

        // Queued with zero delay, so it fires only once run's event loop is turning.
        QTimer::singleShot(0, [] { Application::terminate(); });
        QTimer guard;
        guard.setSingleShot(true);
        // This guard ends the loop with 99 after ten seconds, so a run that never stops fails the
        // comparison instead of hanging.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        const int code = app->run();
        guard.stop();
        QCOMPARE(code, 0);
        QVERIFY(first->isVisible());
        // run shows only the main form, not the others created.
        QVERIFY(!second->isVisible());
        first->hide();
    }

    void paneSettings()
    {
        TextPaneEdit pane;
        QCOMPARE(pane.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(pane.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(pane.tabChangesFocus());
        QVERIFY(!pane.isReadOnly());
        QCOMPARE(pane.capacity(), hexquill::kDefaultPaneCapacity);
        pane.setCapacity(64);
        // A capacity set on the widget carries over into the engine pane built from it.
        QCOMPARE(pane.toTextPane().capacity(), std::size_t{64});
    }

    void paneWrapsAndScrollsVertically()
    {
        TextPaneEdit pane;
        pane.resize(200, 300);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));

        pane.setPlainText(QString(300, QChar('x')));
        QCoreApplication::processEvents();
        // At 200 pixels wide, 300 'x' characters must wrap onto several rows instead of showing a
        // horizontal bar.
        QVERIFY(pane.document()->firstBlock().layout()->lineCount() > 1);
        QVERIFY(!pane.horizontalScrollBar()->isVisible());
        QVERIFY(!pane.verticalScrollBar()->isVisible());

        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QString::number(i);
        pane.setPlainText(lines.join('\n'));
        QCoreApplication::processEvents();
        // Two hundred short lines overflow the height, so the vertical bar appears while the
        // horizontal one stays off.
        QVERIFY(pane.verticalScrollBar()->isVisible());
        QVERIFY(!pane.horizontalScrollBar()->isVisible());

        // Wider: the long line needs fewer rows.
        pane.setPlainText(QString(300, QChar('x')));
        QCoreApplication::processEvents();
        const int narrowRows = pane.document()->firstBlock().layout()->lineCount();
        pane.resize(400, 120);
        QCoreApplication::processEvents();
        // The same block laid out wider needs fewer rows, so wrapping follows the widget width on
        // resize.
        QVERIFY(pane.document()->firstBlock().layout()->lineCount() < narrowRows);
    }

    void paneAsEnginePane_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("one line, no line end") << "one" << 1 << "one";
        // A final line end does not open another line, so "a\nb\n" counts 2; "\n" alone still
        // counts one empty line.
        QTest::newRow("line ends counted") << "a\nb\n" << 2 << "b";
        QTest::newRow("empty line in between") << "a\n\nb" << 3 << "b";
        QTest::newRow("only a line end") << "\n" << 1 << "";
        // Lines are handed over as UTF-8 and must decode back to the same characters.
        QTest::newRow("UTF-8") << QString::fromUtf8("Größe ✓\n") << 1 << QString::fromUtf8("Größe ✓");
    }
    void paneAsEnginePane()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, lastLine);
        TextPaneEdit pane;
        pane.setPlainText(text);
        const hexquill::TextPane engine = pane.toTextPane();
        QCOMPARE(engine.count(), count);
        QCOMPARE(QString::fromUtf8(engine.getLine(count - 1)), lastLine);

        // And back: a pane shows the engine pane's text as it is.
        TextPaneEdit other;
        other.setTextPane(engine);
        // Converting back must give the exact text, trailing line ends included.
        QCOMPARE(other.toPlainText(), text);
    }

    void paneSkipsUnchangedText()
    {
        TextPaneEdit pane;
        const std::string text = "00401000  55 8B EC\n00401008  6A 00\n";
        pane.setUtf8Text(text);
        // The spy starts after the first set, so it sees only what the calls below change.
        QSignalSpy changes(pane.document(), &QTextDocument::contentsChanged);
        pane.setTextPane(hexquill::TextPane::fromText(text));
        // Setting an engine pane whose text equals the current text must leave the document
        // untouched.
        QCOMPARE(changes.count(), 0);
        pane.setUtf8Text(text + "x");
        QVERIFY(changes.count() > 0);
        QCOMPARE(pane.toPlainText(), QString::fromStdString(text + "x"));
    }

    void paneTextFollowsTheDocument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "plain\n";
        // Line endings and separator characters may be changed by the document; utf8Text must
        // match what toPlainText gives, not the raw input.
        QTest::newRow("CR LF") << "cr\r\nlf";
        QTest::newRow("lone CR") << "cr\rinside";
        QTest::newRow("non-breaking space") << QString::fromUtf8("nbsp\u00A0here");
        QTest::newRow("paragraph separator") << QString::fromUtf8("para\u2029graph");
        QTest::newRow("line separator") << QString::fromUtf8("line\u2028break");
    }
    void paneTextFollowsTheDocument()
    {
        QFETCH(QString, text);
        TextPaneEdit pane;
        pane.setUtf8Text(text.toStdString());
        QCOMPARE(QString::fromStdString(pane.utf8Text()), pane.toPlainText());
        pane.setUtf8Text("other");
        // A new text must replace the old one in utf8Text.
        QCOMPARE(pane.utf8Text(), std::string("other"));
    }

    void largeTexts_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("many lines, set") << 5000 << 20 << false;
        QTest::newRow("many lines, pasted") << 5000 << 20 << true;
        QTest::newRow("one huge line, set") << 1 << 300000 << false;
        QTest::newRow("one huge line, pasted") << 1 << 300000 << true;
        QTest::newRow("huge line among others") << 3000 << 0 << false;
    }
    void largeTexts()
    {
        QFETCH(int, lines);
        QFETCH(int, lineLength);
        QFETCH(bool, pasted);
        // Long lines without a blank, like a C++ table of zero bytes.
        QString text;
        for (int i = 0; i < lines; ++i) {
            const int length = lineLength > 0 ? lineLength : (i == 1500 ? 100000 : 12);
            QString line = QString::number(i) + ':';
            while (line.size() < length)
                line += QStringLiteral("0x00,");
            text += line.left(length) + '\n';
        }

        TextPaneEdit pane;
        pane.resize(300, 200);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.setPlainText("before");
        if (pasted) {
            // Pasting over the whole selection replaces "before", which the undo below must bring
            // back.
            pane.selectAll();
            QGuiApplication::clipboard()->setText(text);
            pane.paste();
        } else {
            pane.setUtf8Text(text.toStdString());
        }
        QCoreApplication::processEvents();

        QCOMPARE(pane.toPlainText(), text);
        // The text ends in a line end, so the engine pane's count equals the number of lines.
        QCOMPARE(pane.toTextPane().count(), lines);
        QVERIFY(pane.verticalScrollBar()->isVisible());
        QCOMPARE(pane.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

        // Copying gives line ends, whatever the document holds inside.
        pane.selectAll();
        pane.copy();
        // The clipboard must get back the same text with plain line ends, even though the document
        // may store line breaks its own way.
        QCOMPARE(QGuiApplication::clipboard()->text(), text);

        if (pasted) {
            // One undo must reverse the whole paste, however large.
            pane.undo();
            QCOMPARE(pane.toPlainText(), QStringLiteral("before"));
        }
    }

    void wrapModeFollowsLongestLine()
    {
        TextPaneEdit pane;
        QCOMPARE(pane.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A 20000-character line switches wrapping to anywhere.
        pane.setUtf8Text("short\n" + std::string(20000, '0') + "\nshort");
        QCOMPARE(pane.wordWrapMode(), QTextOption::WrapAnywhere);
        pane.setUtf8Text("short\n" + std::string(16000, '0'));
        // With a longest line of 16000 characters, word-boundary wrapping returns, so the switch
        // lies between these two lengths.
        QCOMPARE(pane.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QGuiApplication::clipboard()->setText(QString(20000, '1'));
        pane.paste();
        // Pasted text is measured too, not only text set through setUtf8Text.
        QCOMPARE(pane.wordWrapMode(), QTextOption::WrapAnywhere);
    }

    void pastedLineEnds()
    {
        TextPaneEdit pane;
        QGuiApplication::clipboard()->setText("one\r\ntwo\r\n");
        pane.paste();
        // CR LF pairs from the clipboard reach the document as single line ends, so two lines
        // count as 2.
        QCOMPARE(pane.toPlainText(), QStringLiteral("one\ntwo\n"));
        QCOMPARE(pane.toTextPane().count(), 2);
    }

    void paneSeesUserEdits()
    {
        TextPaneEdit pane;
        pane.setUtf8Text("abc");
        QCOMPARE(pane.utf8Text(), std::string("abc"));
        pane.moveCursor(QTextCursor::End);
        pane.insertPlainText("\ndef");
        // Typing through the widget must show in utf8Text, so it cannot keep serving an earlier
        // copy.
        QCOMPARE(pane.utf8Text(), std::string("abc\ndef"));
        QCOMPARE(pane.toTextPane().count(), 2);
        pane.clear();
        QCOMPARE(pane.utf8Text(), std::string());
    }

    void paneTabMovesFocus()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* pane = new TextPaneEdit;
        auto* next = new QLineEdit;
        layout->addWidget(pane);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pane->setFocus();
        QVERIFY(pane->hasFocus());
        pane->setPlainText("ab");
        // Tab must move focus to the next widget and leave the text without a tab character.
        QTest::keyClick(pane, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QCOMPARE(pane->toPlainText(), QStringLiteral("ab"));
    }

    void paneHidesSelectionWithoutFocus()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* pane = new TextPaneEdit;
        auto* other = new QLineEdit;
        layout->addWidget(pane);
        layout->addWidget(other);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pane->setPlainText("selected text\nmore selected text");
        pane->selectAll();
        // The active highlight colour is taken once, before focus moves, to count painted
        // selection pixels.
        const QColor highlight = pane->palette().color(QPalette::Active, QPalette::Highlight);

        pane->setFocus();
        QCoreApplication::processEvents();
        // More than 50 pixels in the highlight colour show that the selection is painted while the
        // pane has focus.
        QVERIFY(pixelsOf(pane->viewport()->grab().toImage(), highlight) > 50);

        other->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!pane->hasFocus());
        QVERIFY(pane->textCursor().hasSelection());
        // The selection still exists, but no pixel of it may be painted once focus has gone
        // elsewhere.
        QCOMPARE(pixelsOf(pane->viewport()->grab().toImage(), highlight), 0);
    }

    void pageControlPages()
    {
        PageControl pages;
        // addPage returns the page widget, named by its first argument, with the second as its tab
        // text.
        QWidget* first = pages.addPage("TabSheetA", "[ A ]");
        QWidget* second = pages.addPage("TabSheetB", "[ B ]");
        pages.addPage("TabSheetC", "[ C ]");
        QCOMPARE(pages.count(), 3);
        QCOMPARE(pages.widget(1), second);
        QCOMPARE(second->objectName(), QStringLiteral("TabSheetB"));
        QCOMPARE(pages.tabText(2), QStringLiteral("[ C ]"));
        QCOMPARE(pages.tabPosition(), QTabWidget::North);

        // Driving the pages through the engine's PageSelector interface must move the widget's
        // current index.
        hexquill::PageSelector& selector = pages;
        selector.selectPage(1);
        QCOMPARE(pages.currentIndex(), 1);
        selector.selectPage(2);
        QCOMPARE(pages.currentIndex(), 2);

        // A child fills its page and follows its size.
        auto* pane = new TextPaneEdit;
        // fillWith makes the pane a child of the page and keeps it the page's full size.
        fillWith(first, pane);
        QCOMPARE(pane->parentWidget(), first);
        pages.setCurrentIndex(0);
        pages.resize(300, 200);
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        QCOMPARE(pane->geometry(), first->rect());
        pages.resize(500, 400);
        QCoreApplication::processEvents();
        QCOMPARE(pane->geometry(), first->rect());
        // The page widened past 400, so the equal geometry shows the child really followed the
        // resize.
        QVERIFY(first->width() > 400);
    }

    void statusBarKeepsSimpleText()
    {
        QMainWindow window;
        auto* bar = new StatusBar;
        window.setStatusBar(bar);
        bar->setSimpleText(" Ready ...");
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(bar->isSizeGripEnabled());

        // What a menu item's hover does, with and without a tip.
        QStatusTipEvent tip("Hover tip");
        QCoreApplication::sendEvent(&window, &tip);
        QStatusTipEvent noTip(QString{});
        QCoreApplication::sendEvent(&window, &noTip);
        bar->showMessage("A message");
        QCoreApplication::processEvents();
        QCOMPARE(bar->simpleText(), QStringLiteral(" Ready ..."));
        QVERIFY(bar->simplePanel()->isVisible());
        // The simple panel must take more than half the window width.
        QVERIFY(bar->simplePanel()->width() > window.width() / 2);
    }

    void transparentBitmap_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("magenta") << QColor(255, 0, 255);
        QTest::newRow("another colour") << QColor(0, 128, 128);
    }
    void transparentBitmap()
    {
        QFETCH(QColor, background);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage drawn(16, 16, QImage::Format_RGB888);
        drawn.fill(background);
        for (int y = 6; y < 10; ++y)
            for (int x = 6; x < 10; ++x)
                drawn.setPixelColor(x, y, Qt::white);
        drawn.setPixelColor(15, 0, QColor(255, 0, 254)); // close to magenta, but not it
        const QString file = dir.filePath("bitmap.bmp");
        QVERIFY(drawn.save(file, "BMP"));

        const QIcon icon = hexquill::toolkit::transparentBitmap(file);
        QVERIFY(!icon.isNull());
        const QImage shown = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), QSize(16, 16));
        QCOMPARE(qAlpha(shown.pixel(0, 15)), 0);
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(shown.pixel(15, 15)), 0);
        QCOMPARE(shown.pixelColor(8, 8), QColor(Qt::white));
        QCOMPARE(qAlpha(shown.pixel(15, 0)), 255);

        QVERIFY(hexquill::toolkit::transparentBitmap(dir.filePath("missing.bmp")).isNull());
    }

    void fixedPitchFonts_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("requested family") << "Terminal";
        QTest::newRow("missing family") << "No Such Family Xq";
        QTest::newRow("proportional family") << "DejaVu Sans";
    }
    void fixedPitchFonts()
    {
        QFETCH(QString, family);
        const QFont font = fixedPitchFont(family, 12);
        QCOMPARE(QFontInfo(font).pixelSize(), 12);
        const QFontMetrics metrics(font);
        for (QChar c : QStringLiteral("iW.M0 #|m"))
            QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance('x'));
    }

    void fixedPitchCheck()
    {
        QVERIFY(isFixedPitch(fixedPitchFont("monospace", 12)));
        QFont proportional("DejaVu Sans");
        proportional.setPixelSize(12);
        QVERIFY(!isFixedPitch(proportional));
    }

    void requestedFontNamesItsFamily()
    {
        const QFont font = requestedFont("MS Sans Serif", 8, QFont::SansSerif);
        QCOMPARE(font.families().value(0), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font.pointSize(), 8);
        QCOMPARE(font.styleHint(), QFont::SansSerif);
    }

    void ownFontIsNotInherited()
    {
        QWidget parent;
        auto* own = new QLabel(&parent);
        auto* inheriting = new QLabel(&parent);
        const QFont desktop = QApplication::font();
        own->setFont(ownFont(desktop));
        parent.setFont(QFont("Serif", desktop.pointSize() + 7));
        QCOMPARE(own->font().pointSize(), desktop.pointSize());
        QCOMPARE(own->font().family(), desktop.family());
        QCOMPARE(inheriting->font().pointSize(), desktop.pointSize() + 7);
    }

    void outerBoundsAtFirstShow()
    {
        QWidget window;
        setOuterBounds(&window, QRect(246, 157, 546, 402));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.frameGeometry(), QRect(246, 157, 546, 402));
    }
};

// Application is built before the test runs, so qApp is an Application, which createFormAndRun
// relies on.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    ToolkitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "toolkit_test.moc"
