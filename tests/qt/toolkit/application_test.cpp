/*
 * Tests the toolkit's error path and its application object. Exceptions that escape runGuarded, a
 * handler bound with bindClick, or an event handler reached through sendEvent or the event loop
 * each become one ErrorReport, which goes to the current reporter. For the whole run the suite
 * installs record, which appends to the shared reports vector. The vector is cleared before each
 * test, so each test counts only its own reports. One test briefly restores the default reporter
 * to watch the critical message box, and the last test checks which form createForm and run put on
 * screen.
 */
#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <vector>

#include "qt/toolkit/application.h"

using namespace hexquill::toolkit;

namespace {

// Shared by every test and cleared in init, so sizes compared below start from zero in each test.
std::vector<ErrorReport> reports;

// Installed as the reporter for the whole suite so no error box blocks a test; it only stores the
// report.
void record(const ErrorReport& report)
{
    reports.push_back(report);
}

class EventThrower : public QObject {
public:
    // Throws only for QEvent::User, so every other event still reaches QObject::event and the
    // object behaves normally.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Thrown from an event handler");
        return QObject::event(e);
    }
};

class ClickReceiver : public QObject {
public:
    QObject* sender = nullptr;
    // Stores the sender before throwing, so one trigger lets the test check both the argument
    // passed and the report produced.
    void Click(QObject* Sender)
    {
        sender = Sender;
        throw std::runtime_error("Handler failed");
    }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

    ErrorReporter defaultReporter_;

private slots:
    // setErrorReporter hands back the reporter it replaces; keeping it lets cleanupTestCase and
    // the message-box test put the default back.
    void initTestCase() { defaultReporter_ = setErrorReporter(record); }
    void init() { reports.clear(); }
    void cleanupTestCase() { setErrorReporter(defaultReporter_); }

    // Without a rule of the window's the box shows the application's name
    // and the message as it is; a rule put in decides both.
    void errorBoxRule_data()
    {
        QTest::addColumn<bool>("ruled");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // The caption expected without a rule is this test program's application name,
        // application_tests.
        QTest::newRow("plain") << false << "application_tests" << "Disk full";
        QTest::newRow("the window's rule") << true << "Ruled" << "[Disk full]";
    }
    void errorBoxRule()
    {
        QFETCH(bool, ruled);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // Left empty unless a rule is installed, and only put back in that case.
        ErrorBoxRule previous;
        if (ruled)
            previous = setErrorBoxRule([](const QString& m) { return ErrorReport{"Ruled", '[' + m + ']'}; });
        runGuarded([] { throw std::runtime_error("Disk full"); });
        if (ruled)
            setErrorBoxRule(previous);
        // Exactly one report: the rule shapes the report but does not add a second one.
        QCOMPARE(reports.size(), std::size_t{1});
        QCOMPARE(reports[0].caption, caption);
        QCOMPARE(reports[0].text, text);
    }

    void escapingErrors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("texts");
        // kind picks what the guarded lambda throws: 0 a std::exception, whose what() becomes the
        // text; 1 SilentAbort, which reports nothing; 2 an int, reported as "Unknown error"; 3
        // nothing.
        QTest::newRow("standard exception") << 0 << QStringList{"Disk full"};
        QTest::newRow("silent abort") << 1 << QStringList{};
        QTest::newRow("not a std::exception") << 2 << QStringList{"Unknown error"};
        QTest::newRow("nothing thrown") << 3 << QStringList{};
    }
    void escapingErrors()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        bool finished = false;
        runGuarded([&] {
            switch (kind) {
            case 0: throw std::runtime_error("Disk full");
            case 1: throw SilentAbort();
            case 2: throw 42;
            default: break;
            }
            finished = true;
        });
        // The lambda reaches finished = true only when nothing was thrown, which shows runGuarded
        // stops at the throw and does not resume.
        QCOMPARE(finished, kind == 3);
        QStringList shown;
        for (const ErrorReport& r : reports)
            shown << r.text;
        QCOMPARE(shown, texts);
    }

    void bindClickPassesSenderAndReports()
    {
        QAction item("Item");
        ClickReceiver receiver;
        bindClick(&item, &receiver, &ClickReceiver::Click);
        item.trigger();
        // bindClick passes the triggering QAction itself as the handler's argument.
        QCOMPARE(receiver.sender, &item);
        QCOMPARE(reports.size(), std::size_t{1});
        QCOMPARE(reports[0].text, QStringLiteral("Handler failed"));

        // The binding ends with the receiver.
        auto other = std::make_unique<ClickReceiver>();
        QAction second("Second");
        bindClick(&second, other.get(), &ClickReceiver::Click);
        // Destroying the receiver before triggering shows the connection is tied to the receiver's
        // lifetime; the count stays at the single report from the first action.
        other.reset();
        second.trigger();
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
            // Posted: the exception is thrown while processEvents delivers the event, not inside a
            // call the test makes directly.
            QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
            QCoreApplication::processEvents();
        } else {
            QEvent event(QEvent::User);
            // A sent event whose handler threw reports the event as not handled, and the exception
            // does not reach the test.
            QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
        }
        QCOMPARE(reports.size(), std::size_t{1});
        QCOMPARE(reports[0].text, QStringLiteral("Thrown from an event handler"));
    }

    void defaultReporterShowsCriticalBoxWithOk()
    {
        // The default reporter shows a modal box, so runGuarded below returns only after someone
        // presses Ok.
        setErrorReporter(defaultReporter_);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString caption, text;
        QMessageBox::StandardButtons buttons;
        int buttonCount = -1;
        bool seen = false;
        QTimer closer;
        // Polls every 10 ms while the box's own event loop runs, reads its state, and clicks Ok so
        // runGuarded can return.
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
                box->button(QMessageBox::Ok)->click();
            }
        });
        closer.start();
        runGuarded([] { throw std::runtime_error("RichEdit line insertion error"); });
        closer.stop();
        // record goes back in before the checks, so a failing QCOMPARE does not leave the
        // box-showing reporter installed for later tests.
        setErrorReporter(record);

        QVERIFY(seen);
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(caption, QStringLiteral("application_tests"));
        QCOMPARE(text, QStringLiteral("RichEdit line insertion error"));
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(buttonCount, 1);
    }

    void createFormAndRun()
    {
        auto* app = qobject_cast<Application*>(qApp);
        QVERIFY(app);
        QWidget* first = nullptr;
        QWidget* second = nullptr;
        // The first form created becomes mainForm, and run shows only that form.
        app->createForm(first);
        app->createForm(second);
        QVERIFY(first && second && first != second);
        QCOMPARE(app->mainForm(), first);
        QVERIFY(!first->isVisible());

        // The zero-delay timer fires once run's loop has started, so terminate ends the loop; the
        // 10 s guard exits with 99 so a hang shows up as a wrong code instead of blocking.
        QTimer::singleShot(0, [] { Application::terminate(); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        const int code = app->run();
        guard.stop();
        QCOMPARE(code, 0);
        QVERIFY(first->isVisible());
        QVERIFY(!second->isVisible());
        // Hidden again so the visible main form does not linger into later tests.
        first->hide();
    }
};

int main(int argc, char** argv)
{
    // The tests cast qApp to Application, so the program's own Application must exist before
    // qExec.
    Application app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
