#pragma once

#include <windows.h>

#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "form/form_design.h"

// The window's menu bar, built from the design's menu tree: captions with
// their automatic mnemonics, no shortcuts, each item's bitmap drawn with its
// bottom-left colour transparent.
//
// The bitmaps are drawn by the window (HBMMENU_CALLBACK, the bitmap in the
// item's data): Wine's menu inverts the colours of a highlighted item's
// bitmap, even of one with an alpha channel.
namespace hexquill::win32 {

class DesignMenu {
public:
    DesignMenu(HINSTANCE instance, std::span<const form::MenuItemDesign> items);
    DesignMenu(const DesignMenu&) = delete;
    DesignMenu& operator=(const DesignMenu&) = delete;
    // The bar belongs to the window once set; the bitmaps stay ours.
    ~DesignMenu();

    HMENU bar() const { return bar_; }
    // The submenu an item opens (null for a command item).
    HMENU submenu(std::string_view name) const;
    // The command identifier of a command item (0 for one that opens a submenu).
    UINT command(std::string_view name) const;
    // The item a command identifier stands for, or null.
    const form::MenuItemDesign* itemOf(UINT command) const;

    // WM_MEASUREITEM and WM_DRAWITEM for an item's bitmap; false for what is
    // not a menu's.
    static bool measureBitmap(MEASUREITEMSTRUCT& item);
    static bool drawBitmap(const DRAWITEMSTRUCT& item);

private:
    HMENU bar_ = nullptr;
    std::map<std::string_view, HMENU> submenus_;
    std::map<std::string_view, UINT> commands_;
    std::map<UINT, const form::MenuItemDesign*> items_;
    std::vector<HBITMAP> bitmaps_;
};

} // namespace hexquill::win32
