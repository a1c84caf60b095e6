/*
 * Tests the help page, TabSheet3: where its pictures and labels sit, their fonts and colours, the
 * pictures as decoded, and how the link labels answer the mouse and keyboard. Shell requests and
 * error reports are captured in file-level lists by handlers installed once in initTestCase; init
 * empties both and cleanup fails a test that leaves a report unconsumed. Gestures are sent to the
 * window's QWindow rather than to widgets, so Qt's own double-click detection and mouse grab apply
 * as on a desktop. Damaged picture files are written to temporary directories and loaded into the
 * picture boxes to check the warning and that the window still works.
 */
#include <QAbstractScrollArea>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <stdexcept>
#include <vector>

#include "form/form_design.h"
#include "qt/pictures/jpeg_picture.h"
#include "qt/toolkit/application.h"
#include "qt/toolkit/click_label.h"
#include "qt/toolkit/page_control.h"
#include "qt/toolkit/picture_box.h"
#include "qt/toolkit/shell.h"
#include "qt/window/error_box.h"
#include "qt/window/main.h"

using hexquill::toolkit::ErrorReport;
using hexquill::toolkit::ShellRequest;

namespace {

// Reports raised during the current test; tests that expect one clear it before cleanup checks the
// list is empty.
std::vector<ErrorReport> reports;
// Every request the window sends to the shell, in order.
std::vector<ShellRequest> shellCalls;

// The desktop refuses every request: the window must not care.
bool recordShellCall(const ShellRequest& request)
{
    // Records the request and answers false, a refusal, which must not change how the window
    // behaves.
    shellCalls.push_back(request);
    return false;
}

ShellRequest openRequest(const QString& target)
{
    // The exact request a link click must send: no parent, the open verb, the target, empty
    // parameters and directory, and normal show.
    return ShellRequest{nullptr, "open", target, "", "", hexquill::toolkit::kShowNormal};
}

QImage rgb32(const QImage& image)
{
    // Converting both sides to one format makes comparisons depend on the pixels only, not on the
    // stored format.
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // Throws rather than return empty bytes, so a missing resource cannot pass as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// What the mouse does, in the window's own event stream, so that Qt makes
// double-clicks and keeps the mouse with the widget pressed on as a desktop
// does.
enum class Gesture { Click, TwoClicks, DoubleClick, ReleaseElsewhere, LeaveAndComeBack, RightClick };

} // namespace

// Lets Gesture be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Gesture)

class HelpPageTest : public QObject {
    Q_OBJECT

    TForm1* form = nullptr;

    QWindow* window() const { return form->windowHandle(); }

    // Events go to the top-level window, so widget points are mapped to form coordinates.
    QPoint centreOf(const QWidget* widget) const { return widget->mapTo(form, widget->rect().center()); }

    // A point of the page's background, clear of every picture and label.
    QPoint background() const { return form->TabSheet3->mapTo(form, QPoint(100, 200)); }

    void perform(Gesture gesture, QPoint at)
    {
        QWindow* w = window();
        switch (gesture) {
        case Gesture::Click:
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
            break;
        case Gesture::TwoClicks:
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
            break;
        case Gesture::DoubleClick:
            // One press, release and double-click sequence; the cases below expect it to open a
            // link once.
            QTest::mouseDClick(w, Qt::LeftButton, {}, at);
            break;
        case Gesture::ReleaseElsewhere:
            // Pressed on the target but released over the background, which must not count as a
            // click.
            QTest::mousePress(w, Qt::LeftButton, {}, at);
            QTest::mouseMove(w, background());
            QTest::mouseRelease(w, Qt::LeftButton, {}, background());
            break;
        case Gesture::LeaveAndComeBack:
            // Leaves while pressed and returns before release, which must count as one click.
            QTest::mousePress(w, Qt::LeftButton, {}, at);
            QTest::mouseMove(w, background());
            QTest::mouseMove(w, at);
            QTest::mouseRelease(w, Qt::LeftButton, {}, at);
            break;
        case Gesture::RightClick:
            QTest::mouseClick(w, Qt::RightButton, {}, at);
            break;
        }
        // Lets queued events such as shell calls and repaints run before the caller checks.
        QCoreApplication::processEvents();
    }

    void showHelpPage()
    {
        // Index 2 is the help page, as membersInDesignOrder checks.
        form->PageControl1->setCurrentIndex(2);
        QCoreApplication::processEvents();
        QVERIFY(form->TabSheet3->isVisible());
    }

    // Resizes the window so that the help page's client area is pageSize.
    void resizePageTo(QSize pageSize)
    {
        // The frame and margins around the page stay fixed, so a window of 546 x 380 around a 530
        // x 301 page gives 16 x 79, and an 800 x 500 page needs an 816 x 579 window.
        const QSize around = form->size() - form->TabSheet3->size();
        form->resize(pageSize + around);
        QCoreApplication::processEvents();
        QCOMPARE(form->TabSheet3->size(), pageSize);
    }

private slots:
    void initTestCase()
    {
        hexquill::toolkit::setErrorReporter([](const ErrorReport& r) { reports.push_back(r); });
        // shellErrorIsReported swaps in a throwing handler for one click and restores this one.
        hexquill::toolkit::setShellHandler(recordShellCall);
    }

    void init()
    {
        reports.clear();
        shellCalls.clear();
        form = new TForm1;
        Form1 = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup()
    {
        delete form;
        form = nullptr;
        // Fails any test that raised an error box it did not expect and clear.
        QVERIFY2(reports.empty(), "an error box nobody expected");
    }

    void components_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QPoint>("topLeft");
        // For the pictures their fixed size; the labels take their text's.
        QTest::addColumn<QSize>("size");
        // A default QSize is invalid, which marks the label rows to be checked against their text
        // instead.
        const QSize fromText;
        QTest::newRow("Image1") << "Image1" << "hexquill::toolkit::PictureBox" << QPoint(168, 0) << QSize(364, 147);
        QTest::newRow("Image2") << "Image2" << "hexquill::toolkit::PictureBox" << QPoint(168, 152) << QSize(364, 147);
        QTest::newRow("Image3") << "Image3" << "hexquill::toolkit::PictureBox" << QPoint(8, 16) << QSize(32, 32);
        QTest::newRow("Label1") << "Label1" << "QLabel" << QPoint(48, 16) << fromText;
        QTest::newRow("Label2") << "Label2" << "QLabel" << QPoint(48, 32) << fromText;
        QTest::newRow("Label3") << "Label3" << "QLabel" << QPoint(8, 72) << fromText;
        QTest::newRow("Label4") << "Label4" << "hexquill::toolkit::ClickLabel" << QPoint(8, 88) << fromText;
        QTest::newRow("Label5") << "Label5" << "hexquill::toolkit::ClickLabel" << QPoint(8, 104) << fromText;
    }
    void components()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        const QList<QWidget*> found = form->findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        QWidget* component = found.first();
        QCOMPARE(QString(component->metaObject()->className()), kind);
        QCOMPARE(component->parentWidget(), form->TabSheet3);
        QCOMPARE(component->pos(), topLeft);
        if (size.isValid()) {
            QCOMPARE(component->size(), size);
        } else {
            // Sized to its one line of text.
            auto* label = qobject_cast<QLabel*>(component);
            const QFontMetrics metrics(label->font());
            // Equal to the size hint, at least as wide as the text and one text line tall.
            QCOMPARE(label->size(), label->sizeHint());
            QVERIFY(label->width() >= metrics.horizontalAdvance(label->text()));
            QCOMPARE(label->height(), metrics.height());
        }
        // No component of the page takes keyboard focus.
        QCOMPARE(component->focusPolicy(), Qt::NoFocus);
    }

    void membersInDesignOrder()
    {
        const QList<QWidget*> members{form->Image1, form->Image2, form->Image3, form->Label1,
                                      form->Label2, form->Label3, form->Label4, form->Label5};
        QList<QWidget*> children;
        // children() lists in creation order, so this checks the design order; the recursive count
        // below equals it only when no widget is nested.
        for (QObject* child : form->TabSheet3->children()) {
            if (auto* widget = qobject_cast<QWidget*>(child))
                children << widget;
        }
        QCOMPARE(children, members);
        QCOMPARE(form->TabSheet3->findChildren<QWidget*>().size(), members.size());
        QCOMPARE(form->PageControl1->indexOf(form->TabSheet3), 2);
        QCOMPARE(form->PageControl1->tabText(2), QStringLiteral("[ Help and contact ]"));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("link");
        const std::string_view product = hexquill::form::productCaption();
        QVERIFY(product.starts_with("Hexquill v."));
        QTest::newRow("Label1") << "Label1" << QString::fromUtf8(product.data(), qsizetype(product.size())) << false;
        QTest::newRow("Label2") << "Label2" << "by Krelm" << false;
        QTest::newRow("Label3") << "Label3" << "Horass me at:" << false;
        QTest::newRow("Label4") << "Label4" << "www.krelm.example.org" << true;
        QTest::newRow("Label5") << "Label5" << "krelm@example.org" << true;
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, link);
        auto* label = form->findChild<QLabel*>(name);
        QCOMPARE(label->text(), text);
        // Plain text format means the label never interprets its text as rich text or a link.
        QCOMPARE(label->textFormat(), Qt::PlainText);

        const QFont font = label->font();
        QCOMPARE(font.families().value(0), QStringLiteral("Verdana"));
        QCOMPARE(font.styleHint(), QFont::SansSerif);
        QCOMPARE(font.pointSize(), 8);
        QVERIFY(!font.bold());
        QVERIFY(!font.italic());
        QVERIFY(!font.underline());
        QVERIFY(!font.strikeOut());

        const QColor windowText = QApplication::palette(label).color(QPalette::WindowText);
        QCOMPARE(label->foregroundRole(), QPalette::WindowText);
        // Both the active and the inactive colour groups are checked, so link colours do not
        // change when the window loses focus.
        QCOMPARE(label->palette().color(QPalette::WindowText), link ? QColor(0x00, 0x00, 0x80) : windowText);
        QCOMPARE(label->palette().color(QPalette::Inactive, QPalette::WindowText),
                 link ? QColor(0x00, 0x00, 0x80) : windowText);

        // The label's font is its own, not the window's.
        QFont bigger = form->font();
        bigger.setPointSize(20);
        bigger.setBold(true);
        form->setFont(bigger);
        QCOMPARE(label->font(), font);
    }

    // The hand pointer shows over the two links and nowhere else on the page.
    void handOnlyOverLinks()
    {
        QList<QWidget*> page = form->TabSheet3->findChildren<QWidget*>();
        // The page itself must not show the hand pointer either.
        page << form->TabSheet3;
        for (QWidget* widget : page) {
            const bool link = widget == form->Label4 || widget == form->Label5;
            QCOMPARE(widget->testAttribute(Qt::WA_SetCursor), link);
            QCOMPARE(widget->cursor().shape(), link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }

    // Both pictures show, whole, what our libjpeg decoder makes of them.
    void picturesShownAsDecoded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resource");
        QTest::newRow("Image1") << "Image1" << ":/hexquill/image1.jpg";
        QTest::newRow("Image2") << "Image2" << ":/hexquill/image2.jpg";
    }
    void picturesShownAsDecoded()
    {
        QFETCH(QString, name);
        QFETCH(QString, resource);
        auto* image = form->findChild<hexquill::toolkit::PictureBox*>(name);
        const hexquill::toolkit::JpegResult decoded = hexquill::toolkit::loadJpeg(resource);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        // Both resources must be progressive three-component JPEGs, as the decoder is meant to be
        // tested on.
        QVERIFY(decoded.info.progressive);
        QCOMPARE(decoded.info.components, 3);
        const QPixmap shown = image->pixmap();
        QCOMPARE(shown.size(), QSize(364, 147));
        QCOMPARE(rgb32(shown.toImage()), rgb32(decoded.image));
        // Shown unscaled and anchored top-left, so any overhang is cut off at the right and
        // bottom.
        QVERIFY(!image->hasScaledContents());
        QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }

    void emblemIsTheApplicationIcon()
    {
        const QImage icon(QStringLiteral(":/hexquill/mainicon.ico"));
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(rgb32(form->Image3->pixmap().toImage()), rgb32(icon));
        // The two photographs must differ, so one cannot stand in for the other.
        QVERIFY(rgb32(form->Image1->pixmap().toImage()) != rgb32(form->Image2->pixmap().toImage()));
    }

    // At the design page size (530 x 301) the pictures' two rightmost columns
    // are cut off; nothing moves or scrolls whatever the size.
    void fixedPlacesCutOffAtTheEdge_data()
    {
        QTest::addColumn<QSize>("pageSize");
        QTest::addColumn<QRect>("image1Shown");
        QTest::addColumn<QRect>("image2Shown");
        // The images sit at x 168 and are 364 wide, ending at 532; a 530 page hides 2 columns, and
        // a 400 x 250 page shows 232 columns and, for Image2 at y 152, 98 rows.
        QTest::newRow("design size") << QSize(530, 301) << QRect(0, 0, 362, 147) << QRect(0, 0, 362, 147);
        QTest::newRow("wider and taller") << QSize(800, 500) << QRect(0, 0, 364, 147) << QRect(0, 0, 364, 147);
        QTest::newRow("smaller") << QSize(400, 250) << QRect(0, 0, 232, 147) << QRect(0, 0, 232, 98);
    }
    void fixedPlacesCutOffAtTheEdge()
    {
        QFETCH(QSize, pageSize);
        QFETCH(QRect, image1Shown);
        QFETCH(QRect, image2Shown);
        showHelpPage();
        QList<QRect> before;
        // Geometries are recorded in findChildren order and compared later against the same list.
        const QList<QWidget*> page = form->TabSheet3->findChildren<QWidget*>();
        for (const QWidget* widget : page)
            before << widget->geometry();

        resizePageTo(pageSize);
        QCOMPARE(form->Image1->visibleRegion().boundingRect(), image1Shown);
        QCOMPARE(form->Image2->visibleRegion().boundingRect(), image2Shown);
        for (qsizetype i = 0; i < page.size(); ++i)
            QCOMPARE(page[i]->geometry(), before[i]);
        // Neither scroll bars nor scroll areas may appear on the page at any size.
        QVERIFY(form->TabSheet3->findChildren<QScrollBar*>().isEmpty());
        QVERIFY(form->TabSheet3->findChildren<QAbstractScrollArea*>().isEmpty());
    }

    // A link click makes one shell call with the exact arguments, whatever
    // the shell answers; the page stays in front and unchanged.
    void linkClicks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<int>("calls");
        const QList<std::pair<const char*, const char*>> links{{"Label4", "http://krelm.example.org"},
                                                               {"Label5", "mailto:krelm@example.org"}};
        for (const auto& [name, target] : links) {
            // Two separate clicks open twice, a double-click once, while a release elsewhere and
            // the right button open nothing.
            QTest::addRow("%s click", name) << name << target << Gesture::Click << 1;
            QTest::addRow("%s two clicks", name) << name << target << Gesture::TwoClicks << 2;
            QTest::addRow("%s double-click", name) << name << target << Gesture::DoubleClick << 1;
            QTest::addRow("%s released elsewhere", name) << name << target << Gesture::ReleaseElsewhere << 0;
            QTest::addRow("%s left and came back", name) << name << target << Gesture::LeaveAndComeBack << 1;
            QTest::addRow("%s right button", name) << name << target << Gesture::RightClick << 0;
        }
    }
    void linkClicks()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(Gesture, gesture);
        QFETCH(int, calls);
        showHelpPage();
        const QImage pageBefore = form->TabSheet3->grab().toImage();

        perform(gesture, centreOf(form->findChild<QWidget*>(name)));

        // Expects calls copies of the same request and nothing else.
        QCOMPARE(shellCalls, std::vector<ShellRequest>(static_cast<std::size_t>(calls), openRequest(target)));
        QCOMPARE(form->PageControl1->currentIndex(), 2);
        // The page must look exactly as before, with no pressed or visited state left drawn.
        QCOMPARE(form->TabSheet3->grab().toImage(), pageBefore);
    }

    // Nothing else on the page reacts to the mouse.
    void otherClicksDoNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Gesture>("gesture");
        // The empty name stands for the page background.
        for (const char* name : {"Image1", "Image2", "Image3", "Label1", "Label2", "Label3", ""}) {
            const char* shown = *name ? name : "background";
            QTest::addRow("%s click", shown) << name << Gesture::Click;
            QTest::addRow("%s double-click", shown) << name << Gesture::DoubleClick;
        }
    }
    void otherClicksDoNothing()
    {
        QFETCH(QString, name);
        QFETCH(Gesture, gesture);
        showHelpPage();
        const QImage pageBefore = form->TabSheet3->grab().toImage();
        perform(gesture, name.isEmpty() ? background() : centreOf(form->findChild<QWidget*>(name)));
        QVERIFY(shellCalls.empty());
        QCOMPARE(form->PageControl1->currentIndex(), 2);
        QCOMPARE(form->TabSheet3->grab().toImage(), pageBefore);
    }

    // The links take no focus, so no key reaches them.
    void keysNeverReachTheLinks()
    {
        showHelpPage();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // Six rounds of Return and Space on the focused widget, then Tab onward; focus must never
        // land on either link.
        for (int i = 0; i < 6; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != form->Label4 && focus != form->Label5);
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space})
                QTest::keyClick(focus ? static_cast<QWidget*>(focus) : form, key);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Tab);
        }
        QVERIFY(shellCalls.empty());
    }

    // An exception from the shell ends the handler and shows the error box;
    // the event loop and the window go on.
    void shellErrorIsReported()
    {
        showHelpPage();
        hexquill::toolkit::setShellHandler([](const ShellRequest&) -> bool {
            throw std::runtime_error("Desktop not reachable");
        });
        perform(Gesture::Click, centreOf(form->Label5));
        hexquill::toolkit::setShellHandler(recordShellCall);
        QCOMPARE(reports.size(), std::size_t{1});
        // The report text is the exception message followed by a full stop.
        QCOMPARE(reports[0].text, QStringLiteral("Desktop not reachable."));
        reports.clear();

        // With the recording handler back, a link click works as before.
        perform(Gesture::Click, centreOf(form->Label4));
        QCOMPARE(shellCalls, std::vector<ShellRequest>{openRequest("http://krelm.example.org")});
        QCOMPARE(form->PageControl1->currentIndex(), 2);
    }

    // A picture that cannot be read is left empty, with a warning that names
    // it and gives the reason; the rest of the window works on.
    void damagedPictureLeftEmpty_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray jpeg = fileBytes(":/hexquill/image1.jpg");
        QByteArray flooded = jpeg;
        // Overwrites 64 bytes in the middle of the data with 0xFF.
        flooded.replace(flooded.size() / 2, 64, QByteArray(64, '\xFF'));
        QByteArray noStart = jpeg;
        // Clears the second byte of the JPEG start-of-image marker.
        noStart[1] = '\x00';
        QTest::newRow("truncated") << "Image1" << true << jpeg.left(jpeg.size() / 2) << "Premature end of JPEG file";
        QTest::newRow("end marker missing") << "Image2" << true << jpeg.chopped(2) << "Premature end of JPEG file";
        QTest::newRow("corrupt scan data") << "Image2" << true << flooded << "Corrupt JPEG data";
        QTest::newRow("not a JPEG") << "Image1" << true << noStart << "Not a JPEG file";
        QTest::newRow("empty file") << "Image1" << true << QByteArray() << "Empty input file";
        QTest::newRow("missing file") << "Image2" << false << QByteArray() << "No such file";
        // The emblem is loaded as an icon, not a JPEG; the empty reason lets any text follow the
        // path.
        QTest::newRow("emblem not an icon") << "Image3" << true << QByteArray("GIF89a garbage") << "";
    }
    void damagedPictureLeftEmpty()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Image3 goes through loadFile and the JPEG pictures through loadJpegFile.
        const bool jpeg = name != "Image3";
        const QString path = dir.filePath(jpeg ? "picture.jpg" : "picture.ico");
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        auto* image = form->findChild<hexquill::toolkit::PictureBox*>(name);
        const QRect bounds = image->geometry();
        // The picture is shown before the failed load, so the check below proves the failure
        // clears it.
        QVERIFY(!image->pixmap().isNull());

        // The warning must match exactly this pattern or the test fails; the path is escaped since
        // it may hold regular-expression characters.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^" + name + ": picture not shown: " +
                                                QRegularExpression::escape(path) + ": .*" + reason));
        QVERIFY(!(jpeg ? image->loadJpegFile(path) : image->loadFile(path)));
        QVERIFY(image->pixmap().isNull());
        // The box keeps its place and size while empty.
        QCOMPARE(image->geometry(), bounds);

        showHelpPage();
        QVERIFY(!form->TabSheet3->grab().isNull());
        // The page still draws and its links still send shell requests after the failure.
        perform(Gesture::Click, centreOf(form->Label4));
        QCOMPARE(shellCalls, std::vector<ShellRequest>{openRequest("http://krelm.example.org")});
    }
};

int main(int argc, char** argv)
{
    hexquill::toolkit::Application app(argc, argv);
    hexquill::qt::useWindowErrorBox();
    HelpPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "help_page_test.moc"
