#include "qt/window/form_builder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

#include <map>
#include <vector>

#include "form/menu_levels.h"
#include "form/tab_chain.h"
#include "qt/toolkit/click_label.h"
#include "qt/toolkit/page_control.h"
#include "qt/toolkit/picture_box.h"
#include "qt/toolkit/status_bar.h"
#include "qt/toolkit/text_pane_edit.h"
#include "qt/toolkit/window_support.h"
#include "qt/window/design_values.h"

namespace hexquill::qt {

namespace {

using form::ComponentDesign;
using form::Kind;

void applyColourAndCursor(QWidget* widget, const ComponentDesign& design)
{
    if (const std::optional<QColor> colour = colourFor(design.colour)) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, *colour);
        widget->setPalette(palette);
    }
    if (design.cursor == form::Cursor::HandPoint)
        widget->setCursor(Qt::PointingHandCursor);
}

// A one-line label at its top-left corner whose size follows its caption.
QLabel* createLabel(QWidget* parent, const ComponentDesign& design)
{
    QLabel* label = design.onClick == form::Handler::None ? new QLabel(parent) : new toolkit::ClickLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontFor(design.font, label));
    label->setText(toQString(design.text));
    label->move(design.bounds.left, design.bounds.top);
    label->adjustSize();
    return label;
}

// Placed by hand, outside the page's layout: nothing follows the page's
// size, and what does not fit is cut off.
toolkit::PictureBox* createPicture(QWidget* parent, const ComponentDesign& design)
{
    auto* picture = new toolkit::PictureBox(parent);
    picture->setGeometry(toQRect(design.bounds));
    const QString resource = resourceOf(design.picture);
    if (isJpeg(design.picture))
        picture->loadJpegFile(resource);
    else
        picture->loadFile(resource);
    return picture;
}

toolkit::TextPaneEdit* createPane(QWidget* page, const ComponentDesign& design)
{
    auto* pane = new toolkit::TextPaneEdit(page);
    toolkit::fillWith(page, pane);
    if (design.font != form::FontRole::Window) // else inherited from the window
        pane->setFont(fontFor(design.font, pane));
    if (!design.text.empty())
        pane->setUtf8Text(design.text);
    if (!design.visible) {
        // A hidden pane is never shown and never takes the focus.
        pane->setVisible(false);
        pane->setFocusPolicy(Qt::NoFocus);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return pane;
}

QWidget* createComponent(QMainWindow& window, const ComponentDesign& design, QWidget* parent)
{
    switch (design.kind) {
    case Kind::Form:
        window.setWindowTitle(toQString(design.text));
        window.setWindowIcon(QIcon(resourceOf(design.picture)));
        window.setFont(fontFor(design.font, &window));
        return &window;
    case Kind::StatusBar: {
        auto* bar = new toolkit::StatusBar(&window);
        bar->setFont(fontFor(design.font, bar));
        bar->setFixedHeight(design.bounds.height);
        bar->setSimpleText(toQString(design.text));
        window.setStatusBar(bar);
        return bar;
    }
    case Kind::PageControl: {
        auto* pages = new toolkit::PageControl(&window);
        window.setCentralWidget(pages);
        return pages;
    }
    case Kind::TabSheet:
        return static_cast<toolkit::PageControl*>(parent)->addPage(toQString(design.name), toQString(design.text));
    case Kind::TextPane:
        return createPane(parent, design);
    case Kind::Picture:
        return createPicture(parent, design);
    case Kind::Label:
        return createLabel(parent, design);
    case Kind::ManifestMarker:
        return nullptr;
    }
    return nullptr;
}

// Chains the focus through the design's tab chain among the children of each
// parent; Qt's focus chain itself goes from a parent into its children.
void applyTabOrder(const BuiltForm& built)
{
    std::map<std::string_view, QWidget*> lastOfParent;
    for (const ComponentDesign* design : form::tabChain()) {
        auto* widget = qobject_cast<QWidget*>(built.byName.value(toQString(design->name)));
        QWidget*& last = lastOfParent[design->parent];
        if (last)
            QWidget::setTabOrder(last, widget);
        last = widget;
    }
}

void buildMenu(QMainWindow& window, BuiltForm& built)
{
    auto* bar = new QMenuBar(&window);
    bar->setObjectName(toQString(form::kMainMenuName));
    // Menus take the desktop's menu font, not the window's.
    bar->setFont(toolkit::ownFont(QApplication::font(bar)));
    window.setMenuBar(bar);
    built.byName.insert(bar->objectName(), bar);

    std::map<form::Picture, QIcon> bitmaps;
    const auto bitmap = [&](form::Picture picture) {
        if (picture == form::Picture::None)
            return QIcon();
        auto [at, added] = bitmaps.try_emplace(picture);
        if (added)
            at->second = toolkit::transparentBitmap(resourceOf(picture));
        return at->second;
    };

    for (const form::MenuLevel& level : form::menuLevels()) {
        QObject* parent = built.byName.value(toQString(level.parent));
        for (const form::MenuEntry& entry : level.entries) {
            const form::MenuItemDesign& item = *entry.item;
            const QString name = toQString(item.name);
            const QString caption = QString::fromStdString(entry.caption);
            QAction* action = nullptr;
            if (entry.opensSubmenu) {
                auto* menu = new QMenu(caption, qobject_cast<QWidget*>(parent));
                menu->setObjectName(name);
                menu->setIcon(bitmap(item.bitmap));
                action = menu->menuAction();
                built.byName.insert(name, menu);
            } else {
                action = new QAction(bitmap(item.bitmap), caption, parent);
                action->setObjectName(name);
                built.byName.insert(name, action);
            }
            if (auto* menuBar = qobject_cast<QMenuBar*>(parent))
                menuBar->addAction(action);
            else
                qobject_cast<QMenu*>(parent)->addAction(action);
            if (item.onClick != form::Handler::None)
                built.clicks.append({item.onClick, action, &item});
        }
    }
}

} // namespace

BuiltForm buildForm(QMainWindow& window)
{
    BuiltForm built;
    for (const ComponentDesign& design : form::components()) {
        QWidget* parent = qobject_cast<QWidget*>(built.byName.value(toQString(design.parent)));
        QWidget* widget = createComponent(window, design, parent);
        if (!widget)
            continue;
        widget->setObjectName(toQString(design.name));
        applyColourAndCursor(widget, design);
        built.byName.insert(widget->objectName(), widget);
        if (design.onClick != form::Handler::None)
            built.clicks.append({design.onClick, widget, nullptr});
        // The menu bar belongs above the pages; build it once the window is.
        if (design.kind == Kind::Form)
            buildMenu(window, built);
    }
    applyTabOrder(built);
    for (QObject* component : std::as_const(built.byName)) {
        if (auto* pages = qobject_cast<toolkit::PageControl*>(component))
            pages->setCurrentIndex(form::kInputPage);
    }
    toolkit::setOuterBounds(&window, toQRect(form::component(form::kFormName).bounds));
    return built;
}

} // namespace hexquill::qt
