#include "form_design.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "conversion_frame.h"
#include "window_rules.h"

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

TEST(FormDesignTest, EveryHandlerIsBoundOnce)
{
    std::multiset<Handler> bound;
    for (const ComponentDesign& c : components())
        if (c.onClick != Handler::None)
            bound.insert(c.onClick);
    for (const MenuItemDesign& item : menuItems())
        if (item.onClick != Handler::None)
            bound.insert(item.onClick);
    for (Handler h : {Handler::Delphitable1Click, Handler::VBtable1Click, Handler::ASM1Click, Handler::Ctable1Click,
                      Handler::Exit1Click, Handler::Label4Click, Handler::Label5Click})
        EXPECT_EQ(bound.count(h), 1u) << handlerName(h);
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
    EXPECT_EQ(pages[hexquill::kOutputPage], "TabSheet2");
    EXPECT_EQ(pages[kHelpPage], "TabSheet3");
    EXPECT_EQ(component("RichEdit1").parent, pages[kInputPage]);
    EXPECT_EQ(component("RichEdit2").parent, pages[hexquill::kOutputPage]);
    EXPECT_FALSE(component("RichEdit3").visible);
}

// The mnemonics each menu level gets: F and C on the bar, E, T, then A, C, D, V.
TEST(FormDesignTest, MenuLevelsGetTheirMnemonics)
{
    const auto mnemonicsOf = [](std::string_view parent) {
        std::vector<std::string> captions;
        for (const MenuItemDesign& item : menuItems())
            if (item.parent == parent)
                captions.emplace_back(item.caption);
        std::string letters;
        for (const std::string& caption : withAutomaticMnemonics(captions))
            letters += mnemonicOf(caption);
        return letters;
    };
    EXPECT_EQ(mnemonicsOf(kMainMenuName), "FC");
    EXPECT_EQ(mnemonicsOf("File1"), "E");
    EXPECT_EQ(mnemonicsOf("Convert1"), "T");
    EXPECT_EQ(mnemonicsOf("Trivodatato1"), "ACDV");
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
