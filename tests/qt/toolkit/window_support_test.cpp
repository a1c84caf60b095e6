/*
 * Checks the window helpers one at a time. It tests that a bitmap's background turns transparent,
 * and that the fixed-pitch font helper gives a fixed-pitch font at the pixel size asked for,
 * whatever family is named. It also checks that a requested font keeps its family, size and hint,
 * that a font set through ownFont ignores a later parent font, and that setOuterBounds places the
 * frame from the first show.
 */
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "qt/toolkit/window_support.h"

using namespace hexquill::toolkit;

class WindowSupportTest : public QObject {
    Q_OBJECT

private slots:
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
        // All but a white 4 by 4 block at 6..9 and one near-magenta pixel at the top right is
        // background.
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
        // The three checked corners carry the background and must come back fully transparent in
        // both rows, so the key colour is the picture's own background, not a fixed colour.
        QCOMPARE(qAlpha(shown.pixel(0, 15)), 0);
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(shown.pixel(15, 15)), 0);
        QCOMPARE(shown.pixelColor(8, 8), QColor(Qt::white));
        // This pixel differs from magenta by one in blue and must stay opaque, so only an exact
        // match is cleared.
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
        // The blank must advance as far as 'x' too, and the missing and proportional rows must
        // pass as well.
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
        // The parent font is set after ownFont, so a later parent font reaches the plain label but
        // not the one given its own font.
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
        // frameGeometry includes the window frame, so the given rect is the outer bounds.
        QCOMPARE(window.frameGeometry(), QRect(246, 157, 546, 402));
    }
};

QTEST_MAIN(WindowSupportTest)

#include "window_support_test.moc"
