#include "form/form_design.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "form/form_handlers.h"
#include "form/menu_levels.h"
#include "form/picture_files.h"
#include "form/tab_chain.h"
#include "form/window_rules.h"

namespace {

using namespace hexquill::form;

TEST(FormDesignTest, ParentsComeBeforeTheirChildrenAndNamesAreUnique)
{
    std::set<std::string_view> seen{kMainMenuName};
    for (const ComponentDesign& c : components()) {
        EXPECT_TRUE(c.parent.empty() == (c.kind == Kind::Form)) << c.name;
        if (!c.parent.empty()) {
            EXPECT_TRUE(seen.contains(c.parent)) << c.name << " before its parent " << c.parent;
        }
        EXPECT_TRUE(seen.insert(c.name).second) << c.name;
    }
    for (const MenuItemDesign& item : menuItems()) {
        EXPECT_TRUE(seen.contains(item.parent)) << item.name;
        EXPECT_TRUE(seen.insert(item.name).second) << item.name;
    }
}

// Each handler of the table is bound in the design under its own name, once,
// but for the handler of "Any dump to ...", which every item of that menu
// runs; nothing is bound that the table lacks.
TEST(FormDesignTest, EveryHandlerOfTheTableIsBound)
{
    std::multiset<Handler> bound;
    for (const ComponentDesign& c : components())
        if (c.onClick != Handler::None)
            bound.insert(c.onClick);
    std::size_t anyDumpItems = 0;
    for (const MenuItemDesign& item : menuItems()) {
        if (item.onClick != Handler::None)
            bound.insert(item.onClick);
        if (item.parent == "Anydumpto1")
            ++anyDumpItems;
        EXPECT_EQ(item.onClick == Handler::AnyDumpClick, !item.writer.empty()) << item.name;
    }
    std::set<std::string_view> names;
    for (const HandlerEntry& entry : handlerTable()) {
        EXPECT_EQ(bound.count(entry.handler), entry.handler == Handler::AnyDumpClick ? anyDumpItems : 1u)
            << entry.name;
        EXPECT_EQ(handlerName(entry.handler), entry.name);
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_NE(entry.method, nullptr) << entry.name;
    }
    EXPECT_EQ(names.size(), std::set<Handler>(bound.begin(), bound.end()).size());
    EXPECT_EQ(handlerName(Handler::None), "");
    EXPECT_EQ(handlerName(Handler::ASM1Click), "ASM1Click");
}

// "Any dump to ..." offers every byte writer that writes text, in the
// writers' order and with their captions; the raw bytes are File > Save
// bytes as...
TEST(FormDesignTest, AnyDumpToOffersEveryTextWriter)
{
    std::vector<std::string_view> offered;
    for (const MenuItemDesign& item : menuItems())
        if (item.parent == "Anydumpto1") {
            offered.push_back(item.caption);
            EXPECT_EQ(item.bitmap, Picture::TableBitmap) << item.name;
        }
    EXPECT_EQ(offered, (std::vector<std::string_view>{"C", "C++ std::array", "C#", "Java", "Kotlin", "Rust", "Go",
                                                      "Python", "JavaScript", "TypeScript", "Pascal", "VB.NET", "NASM",
                                                      "MASM", "GAS", "Lua", "C string", "Hex", "Base64"}));
}

TEST(FormDesignTest, StatusBarAndPagesShareTheClientArea)
{
    const Bounds status = component("StatusBar1").bounds;
    const Bounds pages = component("PageControl1").bounds;
    EXPECT_EQ(pages.height + status.height, kClientArea.height);
    EXPECT_EQ(status.top, pages.top + pages.height);
    EXPECT_EQ(status.width, kClientArea.width);
    EXPECT_EQ(pages.width, kClientArea.width);
}

TEST(FormDesignTest, PagesInIndexOrderWithTheirPanes)
{
    std::vector<std::string_view> pages;
    for (const ComponentDesign& c : components())
        if (c.kind == Kind::TabSheet)
            pages.push_back(c.name);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[kInputPage], "TabSheet1");
    EXPECT_EQ(pages[kOutputPage], "TabSheet2");
    EXPECT_EQ(pages[kHelpPage], "TabSheet3");
    EXPECT_EQ(component("RichEdit1").parent, pages[kInputPage]);
    EXPECT_EQ(component("RichEdit2").parent, pages[kOutputPage]);
    EXPECT_FALSE(component("RichEdit3").visible);
}

// The menu levels the windows build, in an order that has each submenu's
// item made before the submenu's own level; their mnemonics: F and C on the
// bar, O, S, E in File, T, A, O in Convert, A, C, D, V for the Trivo tables,
// and the first free letter of each "Any dump to ..." item, where it has one
// (C# and GAS have none left).
TEST(FormDesignTest, MenuLevelsInBuildOrderWithTheirMnemonics)
{
    const std::vector<MenuLevel> levels = menuLevels();
    std::vector<std::string_view> parents;
    std::vector<std::string> captions;
    std::string submenus;
    std::set<std::string_view> made{kMainMenuName};
    for (const MenuLevel& level : levels) {
        EXPECT_TRUE(made.contains(level.parent)) << level.parent << " is used before it is made";
        parents.push_back(level.parent);
        std::string letters;
        for (const MenuEntry& entry : level.entries) {
            EXPECT_EQ(entry.item->parent, level.parent);
            made.insert(entry.item->name);
            letters += mnemonicOf(entry.caption);
            submenus += entry.opensSubmenu ? '+' : '-';
        }
        captions.push_back(letters);
    }
    EXPECT_EQ(parents,
              (std::vector<std::string_view>{kMainMenuName, "File1", "Convert1", "Trivodatato1", "Anydumpto1"}));
    EXPECT_EQ(captions, (std::vector<std::string>{"FC", "OSE", "TAO", "ACDV",
                                                  std::string("CS\0JKRGPATLVNM\0UIHB", 19)}));
    EXPECT_EQ(submenus, "++" "---" "++-" "----" + std::string(19, '-'));
    EXPECT_EQ(levels[0].entries[0].caption, "&File");
    EXPECT_EQ(levels[3].entries[1].caption, "&C++ table");
}

// A level of its own items: one more item takes the first free letter.
TEST(FormDesignTest, MenuLevelsOfOtherItems)
{
    const std::vector<MenuItemDesign> items{
        {"Edit1", "Edit", kMainMenuName},
        {"Copy1", "Copy", "Edit1", Picture::None, Handler::Exit1Click},
        {"Cut1", "Cut", "Edit1", Picture::None, Handler::Exit1Click},
        {"Help1", "Help", kMainMenuName, Picture::None, Handler::Label4Click},
    };
    const std::vector<MenuLevel> levels = menuLevels(items);
    ASSERT_EQ(levels.size(), 2u);
    ASSERT_EQ(levels[0].entries.size(), 2u);
    EXPECT_EQ(levels[0].entries[1].caption, "&Help");
    EXPECT_FALSE(levels[0].entries[1].opensSubmenu);
    EXPECT_EQ(levels[1].parent, "Edit1");
    ASSERT_EQ(levels[1].entries.size(), 2u);
    EXPECT_EQ(levels[1].entries[1].caption, "C&ut");
}

// The Tab key: the page control, then each page's visible pane; the hidden
// copy of the input takes no part.
TEST(FormDesignTest, TabChainThroughThePageControlAndTheVisiblePanes)
{
    std::vector<std::string_view> names;
    for (const ComponentDesign* design : tabChain())
        names.push_back(design->name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"PageControl1", "RichEdit1", "RichEdit2"}));
}

TEST(FormDesignTest, EveryPictureOfTheDesignHasItsFiles)
{
    std::set<std::string_view> files;
    std::set<std::string_view> resources;
    const auto check = [&](Picture picture, std::string_view user) {
        if (picture == Picture::None)
            return;
        const PictureFile* file = pictureFile(picture);
        ASSERT_NE(file, nullptr) << user;
        EXPECT_EQ(file->picture, picture);
        files.insert(file->fileName);
        resources.insert(file->resourceName);
    };
    for (const ComponentDesign& c : components())
        check(c.picture, c.name);
    for (const MenuItemDesign& item : menuItems()) {
        check(item.bitmap, item.name);
        if (item.bitmap != Picture::None) {
            EXPECT_EQ(pictureFile(item.bitmap)->kind, PictureKind::MenuBitmap) << item.name;
        }
    }
    EXPECT_EQ(pictureFile(Picture::None), nullptr);
    EXPECT_EQ(files.size(), 7u);
    EXPECT_EQ(resources.size(), 7u);
    EXPECT_EQ(pictureFile(Picture::HelpCopyJpeg)->kind, PictureKind::Jpeg);
    EXPECT_EQ(pictureFile(Picture::MainIcon)->resourceName, "MAINICON");
}

TEST(FormDesignTest, OnlyNavyIsAFixedColour)
{
    EXPECT_EQ(fixedColour(Colour::Navy), (Rgb{0x00, 0x00, 0x80}));
    EXPECT_EQ(fixedColour(Colour::WindowText), std::nullopt);
    EXPECT_EQ(fixedColour(Colour::ButtonFace), std::nullopt);
}

TEST(FormDesignTest, LinksShowWhatTheyOpen)
{
    const LinkDesign& web = webLink();
    ASSERT_EQ(web.caption.substr(0, 4), "www.");
    EXPECT_EQ(web.target, "http://" + std::string(web.caption.substr(4)));
    EXPECT_EQ(component(web.label).text, web.caption);
    EXPECT_EQ(component(web.label).onClick, Handler::Label4Click);

    const LinkDesign& mail = mailLink();
    EXPECT_EQ(mail.target, "mailto:" + std::string(mail.caption));
    EXPECT_EQ(component(mail.label).text, mail.caption);
    EXPECT_EQ(component(mail.label).onClick, Handler::Label5Click);
}

TEST(FormDesignTest, UnknownNamesAreRefused)
{
    EXPECT_THROW(component("RichEdit4"), std::out_of_range);
    EXPECT_THROW(menuItem("Open1"), std::out_of_range);
}

} // namespace
