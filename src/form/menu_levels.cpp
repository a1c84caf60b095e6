#include "form/menu_levels.h"

#include <algorithm>

#include "form/window_rules.h"

namespace hexquill::form {

namespace {

MenuLevel levelOf(std::span<const MenuItemDesign> items, std::string_view parent)
{
    MenuLevel level{parent, {}};
    std::vector<std::string> captions;
    for (const MenuItemDesign& item : items) {
        if (item.parent != parent)
            continue;
        const bool opensSubmenu = std::any_of(items.begin(), items.end(),
                                              [&](const MenuItemDesign& child) { return child.parent == item.name; });
        level.entries.push_back({&item, {}, opensSubmenu});
        captions.emplace_back(item.caption);
    }
    captions = withAutomaticMnemonics(captions);
    for (std::size_t i = 0; i < captions.size(); ++i)
        level.entries[i].caption = std::move(captions[i]);
    return level;
}

} // namespace

std::vector<MenuLevel> menuLevels(std::span<const MenuItemDesign> items)
{
    std::vector<MenuLevel> levels{levelOf(items, kMainMenuName)};
    for (const MenuItemDesign& item : items) {
        MenuLevel level = levelOf(items, item.name);
        if (!level.entries.empty())
            levels.push_back(std::move(level));
    }
    return levels;
}

} // namespace hexquill::form
