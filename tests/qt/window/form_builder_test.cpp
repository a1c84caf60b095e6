/*
 * Checks the built Qt window against the stored form design. Data-driven rows, one per component
 * and one per menu item of the design tables, find each widget or action by object name and
 * compare its class, parent, caption, geometry, font, colour, cursor, visibility, focus, icon and
 * place in its menu. classOf and captionOf map a design kind to the Qt class expected for it and
 * to where that kind keeps its visible text. A fresh window is built before every test and deleted
 * after it, and main builds the toolkit's Application before the tests run.
 */
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "form/form_design.h"
#include "form/window_rules.h"
#include "qt/toolkit/application.h"
#include "qt/toolkit/click_label.h"
#include "qt/toolkit/page_control.h"
#include "qt/toolkit/picture_box.h"
#include "qt/toolkit/status_bar.h"
#include "qt/toolkit/text_pane_edit.h"
#include "qt/window/main.h"

using namespace hexquill::form;

namespace {

QString q(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// className reports the most derived class, so a label with a click handler must be a ClickLabel
// and one without a plain QLabel; ManifestMarker maps to an empty name because it has no widget.
QString classOf(const ComponentDesign& design)
{
    switch (design.kind) {
    case Kind::Form: return "TForm1";
    case Kind::StatusBar: return "hexquill::toolkit::StatusBar";
    case Kind::PageControl: return "hexquill::toolkit::PageControl";
    case Kind::TabSheet: return "QWidget";
    case Kind::TextPane: return "hexquill::toolkit::TextPaneEdit";
    case Kind::Picture: return "hexquill::toolkit::PictureBox";
    case Kind::Label: return design.onClick == Handler::None ? "QLabel" : "hexquill::toolkit::ClickLabel";
    case Kind::ManifestMarker: return {};
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString captionOf(QWidget* widget, const ComponentDesign& design)
{
    switch (design.kind) {
    case Kind::Form: return widget->windowTitle();
    case Kind::StatusBar: return static_cast<hexquill::toolkit::StatusBar*>(widget)->simpleText();
    // A tab sheet's caption is its tab text, found through its index in PageControl1.
    case Kind::TabSheet: return Form1->PageControl1->tabText(Form1->PageControl1->indexOf(widget));
    case Kind::TextPane: return QString::fromStdString(static_cast<hexquill::toolkit::TextPaneEdit*>(widget)->utf8Text());
    case Kind::Label: return static_cast<QLabel*>(widget)->text();
    default: return {};
    }
}

} // namespace

// The Qt window holds every component and menu item of the stored design,
// with the design's settings.
class FormBuilderTest : public QObject {
    Q_OBJECT

    TForm1* form = nullptr;

private slots:
    void init()
    {
        form = new TForm1;
        Form1 = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup() { delete form; }

    void components_data()
    {
        QTest::addColumn<QString>("name");
        for (const ComponentDesign& design : hexquill::form::components()) {
            // ManifestMarker entries get no row because no widget stands for them.
            if (design.kind != Kind::ManifestMarker)
                QTest::newRow(design.name.data()) << q(design.name);
        }
    }
    void components()
    {
        QFETCH(QString, name);
        const ComponentDesign& design = component(name.toStdString());
        // The form is the window itself; every other component must be found exactly once among
        // its descendants by name.
        QWidget* widget = design.kind == Kind::Form ? form : nullptr;
        if (!widget) {
            const QList<QWidget*> found = form->findChildren<QWidget*>(name);
            QCOMPARE(found.size(), 1);
            widget = found.first();
        }
        QCOMPARE(widget->objectName(), name);
        QCOMPARE(QString(widget->metaObject()->className()), classOf(design));

        // Parent.
        if (design.kind == Kind::TabSheet)
            QVERIFY(form->PageControl1->indexOf(widget) >= 0);
        else if (design.kind != Kind::Form)
            QCOMPARE(widget->parentWidget()->objectName(), q(design.parent));

        QCOMPARE(captionOf(widget, design), q(design.text));

        // Bounds: the window's outer frame; the rest at their places, or
        // filling their parent.
        const QRect bounds(design.bounds.left, design.bounds.top, design.bounds.width, design.bounds.height);
        switch (design.kind) {
        // The form is compared by its outer frame, the status bar only by height, and a label only
        // by position, since its size comes from its text.
        case Kind::Form: QCOMPARE(widget->frameGeometry(), bounds); break;
        case Kind::StatusBar: QCOMPARE(widget->height(), bounds.height()); break;
        case Kind::Picture: QCOMPARE(widget->geometry(), bounds); break;
        case Kind::Label: QCOMPARE(widget->pos(), bounds.topLeft()); break;
        default:
            // Of the client-aligned components only visible text panes are checked to fill their
            // parent.
            if (design.alignClient && design.kind == Kind::TextPane && widget->isVisible())
                QCOMPARE(widget->geometry(), widget->parentWidget()->rect());
            break;
        }

        // Font.
        const QFont font = widget->font();
        switch (design.font) {
        case FontRole::Window:
            QCOMPARE(font, form->font());
            QCOMPARE(form->font().families().value(0), q(kWindowFont.family));
            QCOMPARE(form->font().pointSize(), 8);
            break;
        case FontRole::Pane:
            // The design keeps the pane height negated, so a height of -13 expects a 13 pixel
            // font.
            QCOMPARE(QFontInfo(font).pixelSize(), -kPaneFont.height);
            // Accepts a font that reports fixed pitch or one whose narrow and wide letters advance
            // equally.
            QVERIFY(QFontInfo(font).fixedPitch()
                    || QFontMetrics(font).horizontalAdvance('i') == QFontMetrics(font).horizontalAdvance('W'));
            break;
        case FontRole::Label:
            QCOMPARE(font.families().value(0), q(kLabelFont.family));
            QCOMPARE(font.pointSize(), 8);
            QVERIFY(!font.underline());
            break;
        case FontRole::StatusBar:
            // The status bar keeps the application's font for its class, which must differ from
            // the window's font.
            QCOMPARE(font.family(), QApplication::font(widget).family());
            QVERIFY(font != form->font());
            break;
        }

        // Colour and cursor.
        const QColor text = widget->palette().color(QPalette::WindowText);
        if (design.colour == Colour::Navy)
            QCOMPARE(text, QColor(0x00, 0x00, 0x80));
        else
            QCOMPARE(text, QApplication::palette(widget).color(QPalette::WindowText));
        const bool hand = design.cursor == Cursor::HandPoint;
        // WA_SetCursor is set only when a cursor was set explicitly, so components without a hand
        // cursor must not carry one.
        QCOMPARE(widget->testAttribute(Qt::WA_SetCursor), hand);
        QCOMPARE(widget->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);

        // Picture, visibility and focus.
        if (design.kind == Kind::Picture)
            QCOMPARE(static_cast<QLabel*>(widget)->pixmap().size(), bounds.size());
        if (design.kind == Kind::Form)
            QVERIFY(widget->windowIcon().availableSizes().contains(QSize(16, 16)));
        // Tab sheets are skipped because the page control hides every page but the current one.
        if (design.kind != Kind::TabSheet) // the page control shows one page at a time
            QCOMPARE(widget->isHidden(), !design.visible);
        if (design.kind == Kind::TextPane)
            QCOMPARE(widget->focusPolicy() != Qt::NoFocus, design.visible && design.tabOrder >= 0);
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        for (const MenuItemDesign& item : hexquill::form::menuItems())
            QTest::newRow(item.name.data()) << q(item.name);
    }
    void menuItems()
    {
        QFETCH(QString, name);
        const MenuItemDesign& design = menuItem(name.toStdString());
        // level gathers the captions of all items sharing this item's parent, in design order, and
        // at is this item's index among them.
        std::vector<std::string> level;
        std::size_t at = 0;
        for (const MenuItemDesign& item : hexquill::form::menuItems()) {
            if (item.parent != design.parent)
                continue;
            if (item.name == design.name)
                at = level.size();
            level.emplace_back(item.caption);
        }

        QObject* object = form->findChild<QObject*>(name);
        QVERIFY(object);
        auto* menu = qobject_cast<QMenu*>(object);
        // A submenu stands in its parent's menu through its menu action, so that action is
        // compared.
        QAction* action = menu ? menu->menuAction() : qobject_cast<QAction*>(object);
        QVERIFY(action);
        // The mnemonic is worked out over the whole level, because the letter chosen for one
        // caption depends on its siblings.
        QCOMPARE(action->text(), QString::fromStdString(withAutomaticMnemonics(level)[at]));

        // In its parent's menu, at its place.
        QObject* parent = form->findChild<QObject*>(q(design.parent));
        // The parent is either the menu bar or a menu; both list their entries as actions.
        const QList<QAction*> siblings =
            qobject_cast<QMenuBar*>(parent) ? qobject_cast<QMenuBar*>(parent)->actions() : qobject_cast<QMenu*>(parent)->actions();
        // value yields null for an index out of range, so an item missing from its place fails the
        // compare.
        QCOMPARE(siblings.value(qsizetype(at)), action);

        QCOMPARE(action->icon().isNull(), design.bitmap == Picture::None);
        if (design.bitmap != Picture::None) {
            const QImage image = action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(16, 16));
            // The bottom-left corner pixel must be fully transparent and the centre pixel fully
            // opaque.
            QCOMPARE(qAlpha(image.pixel(0, 15)), 0); // the background is transparent
            QCOMPARE(qAlpha(image.pixel(8, 8)), 255);
        }
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());
    }

    // Items of the same bitmap share one picture.
    void bitmapsShared()
    {
        // Holds the first icon cache key seen for each picture; try_emplace keeps that first key,
        // so a later item whose icon differs fails the compare.
        std::map<Picture, qint64> keys;
        for (const MenuItemDesign& item : hexquill::form::menuItems()) {
            QObject* object = form->findChild<QObject*>(q(item.name));
            auto* menu = qobject_cast<QMenu*>(object);
            const QIcon icon = menu ? menu->icon() : qobject_cast<QAction*>(object)->icon();
            if (item.bitmap == Picture::None)
                continue;
            QCOMPARE(keys.try_emplace(item.bitmap, icon.cacheKey()).first->second, icon.cacheKey());
        }
        // Three distinct pictures are used across the menu items.
        QCOMPARE(keys.size(), std::size_t{3});
    }
};

int main(int argc, char** argv)
{
    // The toolkit's Application is built before the test object, so windows and fonts are created
    // under it.
    hexquill::toolkit::Application app(argc, argv);
    FormBuilderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form_builder_test.moc"
