#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusTipEvent>
#include <QTest>

#include "status_bar.h"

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
};

QTEST_MAIN(StatusBarTest)

#include "status_bar_test.moc"
