#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusTipEvent>
#include <QTest>

#include "qt/toolkit/status_bar.h"

using namespace hexquill::toolkit;

class StatusBarTest : public QObject {
    Q_OBJECT

private slots:
    void keepsItsSimpleText()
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
        QVERIFY(bar->simplePanel()->width() > window.width() / 2);
    }

    // A long text (a long file name, a reading's warning) is cut short with
    // "...", whole in the tooltip; the window keeps its size and can be made
    // narrower still.
    void cutsALongTextShortAndKeepsTheWindowsSize()
    {
        QMainWindow window;
        auto* bar = new StatusBar;
        window.setStatusBar(bar);
        window.setCentralWidget(new QWidget);
        window.resize(560, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = "Read 64 bytes (xxd, 00000000-0000003F); 2 warnings, the first on line 3: " +
                             QString(400, QLatin1Char('x'));
        bar->setSimpleText(text);
        QCoreApplication::processEvents();
        QCOMPARE(window.width(), 560);
        QVERIFY2(window.minimumSizeHint().width() < 560, qPrintable(QString::number(window.minimumSizeHint().width())));
        QCOMPARE(bar->simpleText(), text);
        const QString shown = bar->simplePanel()->text();
        QVERIFY2(shown.size() < text.size() && shown.startsWith("Read 64 bytes") && shown.endsWith(QChar(0x2026)),
                 qPrintable(shown));
        QCOMPARE(bar->simplePanel()->toolTip(), text);

        // Wider, it shows more; a short text shows whole, with no tooltip.
        window.resize(900, 200);
        QCoreApplication::processEvents();
        QVERIFY(bar->simplePanel()->text().size() > shown.size());
        bar->setSimpleText(" Ready ...");
        QCOMPARE(bar->simplePanel()->text(), QStringLiteral(" Ready ..."));
        QVERIFY(bar->simplePanel()->toolTip().isEmpty());
    }
};

QTEST_MAIN(StatusBarTest)

#include "status_bar_test.moc"
