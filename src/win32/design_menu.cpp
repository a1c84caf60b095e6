#include "win32/design_menu.h"

#include <string>

#include "form/menu_levels.h"
#include "win32/picture_resources.h"
#include "win32/wide_text.h"

namespace hexquill::win32 {

namespace {

constexpr UINT kFirstCommand = 100;

} // namespace

DesignMenu::DesignMenu(HINSTANCE instance, std::span<const form::MenuItemDesign> items)
{
    std::map<form::Picture, HBITMAP> loaded;
    const auto bitmapOf = [&](form::Picture picture) -> HBITMAP {
        if (picture == form::Picture::None)
            return nullptr;
        auto& bitmap = loaded[picture];
        if (!bitmap) {
            bitmap = loadMenuBitmap(instance, resourceName(picture).c_str());
            bitmaps_.push_back(bitmap);
        }
        return bitmap;
    };

    bar_ = CreateMenu();
    // A level comes after the level holding the item that opens it, so each
    // submenu exists when its own items are added.
    std::map<std::string_view, HMENU> menus{{form::kMainMenuName, bar_}};
    for (const form::MenuLevel& level : form::menuLevels(items)) {
        const HMENU parentMenu = menus.at(level.parent);
        for (std::size_t i = 0; i < level.entries.size(); ++i) {
            const form::MenuEntry& entry = level.entries[i];
            const form::MenuItemDesign& item = *entry.item;
            std::wstring caption = toWide(entry.caption);
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STRING | MIIM_ID | MIIM_BITMAP | MIIM_DATA;
            info.dwTypeData = caption.data();
            if (const HBITMAP bitmap = bitmapOf(item.bitmap)) {
                info.hbmpItem = HBMMENU_CALLBACK;
                info.dwItemData = reinterpret_cast<ULONG_PTR>(bitmap);
            }
            if (entry.opensSubmenu) {
                const HMENU submenu = CreatePopupMenu();
                menus[item.name] = submenus_[item.name] = submenu;
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = submenu;
            } else {
                const UINT id = kFirstCommand + static_cast<UINT>(&item - items.data());
                info.wID = id;
                commands_[item.name] = id;
                items_[id] = &item;
            }
            InsertMenuItemW(parentMenu, static_cast<UINT>(i), TRUE, &info);
        }
    }
}

DesignMenu::~DesignMenu()
{
    for (HBITMAP bitmap : bitmaps_) {
        if (bitmap)
            DeleteObject(bitmap);
    }
}

bool DesignMenu::measureBitmap(MEASUREITEMSTRUCT& item)
{
    if (item.CtlType != ODT_MENU || !item.itemData)
        return false;
    BITMAP size{};
    GetObjectW(reinterpret_cast<HBITMAP>(item.itemData), sizeof size, &size);
    item.itemWidth = static_cast<UINT>(size.bmWidth);
    item.itemHeight = static_cast<UINT>(size.bmHeight);
    return true;
}

bool DesignMenu::drawBitmap(const DRAWITEMSTRUCT& item)
{
    if (item.CtlType != ODT_MENU || !item.itemData)
        return false;
    const auto bitmap = reinterpret_cast<HBITMAP>(item.itemData);
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(source, bitmap);
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - size.bmHeight) / 2;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(item.hDC, item.rcItem.left, top, size.bmWidth, size.bmHeight, source, 0, 0, size.bmWidth,
                  size.bmHeight, blend);
    SelectObject(source, old);
    DeleteDC(source);
    return true;
}

HMENU DesignMenu::submenu(std::string_view name) const
{
    const auto found = submenus_.find(name);
    return found == submenus_.end() ? nullptr : found->second;
}

UINT DesignMenu::command(std::string_view name) const
{
    const auto found = commands_.find(name);
    return found == commands_.end() ? 0 : found->second;
}

const form::MenuItemDesign* DesignMenu::itemOf(UINT command) const
{
    const auto found = items_.find(command);
    return found == items_.end() ? nullptr : found->second;
}

} // namespace hexquill::win32
