/*
 * Runs the hexquill executable as a child process with a window system it cannot reach. It checks
 * that the program exits normally with code 1, prints exactly the expected line on standard error
 * and prints nothing on standard output.
 */
#include <QProcess>
#include <QTest>

// hexquill started where no window system can start: one line on standard
// error that says why and points to hexquill-convert, and exit code 1, where
// Qt alone would abort with a core dump.
class StartWithoutDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void saysWhyAndExits_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display"); // empty: not set
        QTest::addColumn<QString>("line");
        const QString convert = QStringLiteral("; hexquill-convert converts without a display\n");
        QTest::newRow("DISPLAY not set")
            << "xcb" << "" << "hexquill: cannot connect to a display (DISPLAY is not set)" + convert;
        QTest::newRow("no server at DISPLAY")
            << "xcb" << ":97" << "hexquill: cannot connect to the display :97" + convert;
        QTest::newRow("no such platform")
            << "nowhere" << ":97" << "hexquill: cannot start the window system (Qt platform \"nowhere\")" + convert;
    }
    void saysWhyAndExits()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, line);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed so that only QT_QPA_PLATFORM and DISPLAY decide which window system is tried.
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (display.isEmpty())
            environment.remove(QStringLiteral("DISPLAY"));
        else
            environment.insert(QStringLiteral("DISPLAY"), display);

        QProcess hexquill;
        hexquill.setProcessEnvironment(environment);
        hexquill.start(QStringLiteral(HEXQUILL_EXECUTABLE), {});
        // Waits up to 30 seconds, so a program that hangs fails here instead of stalling the test.
        QVERIFY(hexquill.waitForFinished(30000));
        // NormalExit rules out a crash or abort, which QProcess reports as CrashExit.
        QCOMPARE(hexquill.exitStatus(), QProcess::NormalExit);
        QCOMPARE(hexquill.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(hexquill.readAllStandardError()), line);
        QCOMPARE(hexquill.readAllStandardOutput(), QByteArray());
    }
};

// A main that builds no GUI application, so the test itself needs no display.
QTEST_GUILESS_MAIN(StartWithoutDisplayTest)

#include "start_without_display_test.moc"
