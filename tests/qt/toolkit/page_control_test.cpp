/*
 * Checks PageControl: addPage appends named pages with their tab captions in order, tabs sit on
 * top with scroll buttons, and a widget put in with fillWith becomes the page's child and keeps
 * filling the page as the control is resized.
 */
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "qt/toolkit/page_control.h"
#include "qt/toolkit/window_support.h"

using namespace hexquill::toolkit;

class PageControlTest : public QObject {
    Q_OBJECT

private slots:
    void pagesInOrderAndChildrenFillThem()
    {
        PageControl pages;
        // addPage returns the new page widget, whose objectName is the first argument and whose
        // tab text is the second.
        QWidget* first = pages.addPage("TabSheetA", "[ A ]");
        QWidget* second = pages.addPage("TabSheetB", "[ B ]");
        pages.addPage("TabSheetC", "[ C ]");
        QCOMPARE(pages.count(), 3);
        QCOMPARE(pages.widget(1), second);
        QCOMPARE(second->objectName(), QStringLiteral("TabSheetB"));
        QCOMPARE(pages.tabText(2), QStringLiteral("[ C ]"));
        QCOMPARE(pages.tabPosition(), QTabWidget::North);
        QVERIFY(pages.usesScrollButtons());

        // A child fills its page and follows its size.
        auto* child = new QLabel;
        // fillWith makes the label a child of the page, so the page's layout decides its geometry.
        fillWith(first, child);
        QCOMPARE(child->parentWidget(), first);
        pages.setCurrentIndex(0);
        pages.resize(300, 200);
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        // Only after the window is exposed has layout given the page its real rectangle to compare
        // against.
        QCOMPARE(child->geometry(), first->rect());
        pages.resize(500, 400);
        QCoreApplication::processEvents();
        QCOMPARE(child->geometry(), first->rect());
        // At 500 px wide the page is over 400 px, which shows the child followed a real resize.
        QVERIFY(first->width() > 400);
    }
};

QTEST_MAIN(PageControlTest)

#include "page_control_test.moc"
