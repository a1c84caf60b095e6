#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include "form/form_design.h"

class QMainWindow;

namespace hexquill::qt {

// What building the design made.
struct BuiltForm {
    // Every component and menu item by its name; a submenu by its menu.
    QHash<QString, QObject*> byName;
    // The objects whose click runs a handler: a QAction, with its menu item's
    // design, or a ClickLabel.
    struct Click {
        form::Handler handler;
        QObject* source;
        const form::MenuItemDesign* item; // null for a label
    };
    QList<Click> clicks;
};

// Gives window every component of the stored design with its kind, parent,
// bounds, caption, font, colour, cursor, picture, visibility and tab order,
// and the menu tree with its bitmaps and automatic mnemonics. The window is
// placed at its outer bounds; binding the clicks is left to the caller.
BuiltForm buildForm(QMainWindow& window);

} // namespace hexquill::qt
