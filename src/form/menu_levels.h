#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/form_design.h"

// The design's menu tree as the windows build it: one level per menu, each
// item with the caption its level's automatic mnemonics give it.
namespace hexquill::form {

struct MenuEntry {
    const MenuItemDesign* item;
    std::string caption; // with its mnemonic marker
    bool opensSubmenu;   // else a command item
};

struct MenuLevel {
    std::string_view parent; // kMainMenuName for the menu bar, else the item that opens it
    std::vector<MenuEntry> entries; // in menu order
};

// Every menu level of items: the menu bar's first, then each submenu in the
// order of the items that open them, so an item's level comes before the
// level of the submenu it opens.
std::vector<MenuLevel> menuLevels(std::span<const MenuItemDesign> items = menuItems());

} // namespace hexquill::form
