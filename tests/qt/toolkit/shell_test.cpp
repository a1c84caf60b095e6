/*
 * Checks shellExecute and the handler behind it. setShellHandler installs a function that receives
 * every call as a ShellRequest and returns the call's answer, and it hands back the handler it
 * replaced. The desktop handler opens absolute URLs through QDesktopServices. The suite routes
 * http, https and mailto to a UrlRecorder, so those URLs are recorded and never opened, and init
 * resets the handler before each test.
 */
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include <stdexcept>
#include <vector>

#include "qt/toolkit/application.h"
#include "qt/toolkit/shell.h"

using namespace hexquill::toolkit;

namespace {

// Stands in for the desktop's programs: receives the URLs that
// QDesktopServices would hand to the default browser or mail program.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL handed over, in order; cleared before each test.
    QList<QUrl> opened;

public slots:
    // Registered by the name "open", so this must stay a slot for QDesktopServices to find it.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

    UrlRecorder desktop;

private slots:
    void initTestCase()
    {
        // Registered for the whole suite so the desktop handler's URLs land in the recorder.
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "open");
    }

    void cleanupTestCase()
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void init()
    {
        // After an empty handler is passed, the next setShellHandler hands back a non-empty
        // handler that opens through QDesktopServices, so each test starts from the desktop's
        // behaviour.
        setShellHandler({});
        desktop.opened.clear();
    }

    // A handler put in receives each call's six arguments unchanged and its
    // answer is the call's; putting it in hands back the one it replaces.
    void replacedHandlerSeesEveryArgument_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("taken") << true;
        QTest::newRow("refused") << false;
    }
    void replacedHandlerSeesEveryArgument()
    {
        QFETCH(bool, answer);
        std::vector<ShellRequest> calls;
        QWidget owner;
        const ShellHandler previous = setShellHandler([&](const ShellRequest& r) {
            calls.push_back(r);
            return answer;
        });
        QVERIFY(previous);

        // The sixth argument is passed through as given: 3 here, and kShowNormal on the next line
        // compares equal to 1.
        QCOMPARE(shellExecute(&owner, "edit", "doc.txt", "-n", "/tmp", 3), answer);
        QCOMPARE(shellExecute(nullptr, "open", "mailto:a@b.example", "", "", kShowNormal), answer);
        QCOMPARE(calls.size(), std::size_t{2});
        QVERIFY((calls[0] == ShellRequest{&owner, "edit", "doc.txt", "-n", "/tmp", 3}));
        QVERIFY((calls[1] == ShellRequest{nullptr, "open", "mailto:a@b.example", "", "", 1}));
        // ShellRequest's == compares the requests field by field, so the two recorded calls
        // differ.
        QVERIFY(!(calls[0] == calls[1]));

        // The one handed back is the desktop's: it opens through Qt's URL handlers.
        setShellHandler(previous);
        // With the desktop handler back, the lambda is no longer called and calls stays at two.
        QVERIFY(shellExecute(nullptr, "open", "http://krelm.example.org", "", "", kShowNormal));
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl("http://krelm.example.org")});
        QCOMPARE(calls.size(), std::size_t{2});
    }

    // The desktop's handler: "open" of an absolute URL hands exactly that URL
    // over, once; anything else is refused and nothing is opened.
    void desktopOpensUrls_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<bool>("opened");
        QTest::newRow("web page") << "open" << "http://krelm.example.org" << "" << true;
        QTest::newRow("mail address") << "open" << "mailto:krelm@example.org" << "" << true;
        QTest::newRow("secure web page with path and query")
            << "open" << "https://krelm.example.org/help/index.html?page=2#links" << "" << true;
        QTest::newRow("shell characters stay in the URL")
            << "open" << "http://krelm.example.org/a;b&c=$(id)'x'" << "" << true;
        // The operation is matched without regard to case.
        QTest::newRow("operation in capitals") << "OPEN" << "http://krelm.example.org" << "" << true;
        // An empty operation is treated as "open".
        QTest::newRow("default operation") << "" << "mailto:krelm@example.org" << "" << true;
        QTest::newRow("other operation") << "print" << "http://krelm.example.org" << "" << false;
        // Any parameters make the request refused, even with a valid URL.
        QTest::newRow("parameters") << "open" << "http://krelm.example.org" << "--new-window" << false;
        QTest::newRow("no scheme") << "open" << "www.krelm.example.org" << "" << false;
        // A blank inside the host makes the URL unusable, so nothing is handed over.
        QTest::newRow("blank in the host") << "open" << "http://krelm example.org" << "" << false;
        QTest::newRow("empty") << "open" << "" << "" << false;
    }
    void desktopOpensUrls()
    {
        QFETCH(QString, operation);
        QFETCH(QString, file);
        QFETCH(QString, parameters);
        QFETCH(bool, opened);
        QCOMPARE(shellExecute(nullptr, operation, file, parameters, "", kShowNormal), opened);
        if (opened) {
            QCOMPARE(desktop.opened.size(), 1);
            // The fully encoded URL must equal the input character for character, so the handler
            // passes it on unchanged.
            QCOMPARE(desktop.opened[0].toString(QUrl::FullyEncoded), file);
        } else {
            QVERIFY(desktop.opened.isEmpty());
        }
    }
};

int main(int argc, char** argv)
{
    // The tests run under the program's own Application object.
    Application app(argc, argv);
    ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"
