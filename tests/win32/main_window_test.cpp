/*
 * Tests TForm1 as the form design describes it, from the components() and menuItems() tables down
 * to the live controls. Each WindowTest installs recorders for shellExecute and messageBox in
 * desktopCalls() before it builds a fresh form, so link clicks and error boxes are logged and
 * never reach the desktop. Conversions run the way a user would trigger them: text is pasted into
 * the input pane, a menu command is sent, and the output pane is read back through the clipboard.
 * Subclasses override options() to shrink the panes' capacity, and the last tests cover focus
 * order and the message loop.
 */
#include "win32/main_window.h"

#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "form/form_design.h"
#include "form/window_rules.h"
#include "tests/common/conversion_cases.h"
#include "tests/common/engine_table.h"
#include "win32/clipboard.h"
#include "win32/design_fonts.h"
#include "win32/desktop_calls.h"
#include "win32/label_control.h"
#include "win32/picture_control.h"
#include "win32/wide_text.h"

namespace hexquill::form {

// A link of the window by its label, the same in every run.
inline void PrintTo(const LinkDesign* link, std::ostream* os) { *os << link->label; }

} // namespace hexquill::form

namespace {

namespace form = hexquill::form;
using form::ComponentDesign;
using form::Kind;
using form::PaneId;
using hexquill::win32::desktopCalls;
using hexquill::win32::toUtf8;
using hexquill::win32::toWide;

// What the desktop was asked to do.
struct ShellCall {
    HWND owner;
    std::string operation, file, parameters, directory;
    int show;
};
// Both logs are cleared in SetUp, so each test sees only the calls it caused.
std::vector<ShellCall> shellCalls;
std::vector<std::wstring> errorBoxes;

HINSTANCE WINAPI recordShellCall(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                 INT show)
{
    shellCalls.push_back({owner, operation, file, parameters, directory, show});
    // ShellExecute reports success with any value above 32, so 33 is the smallest result that
    // counts as success.
    return reinterpret_cast<HINSTANCE>(33);
}

int WINAPI recordErrorBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    errorBoxes.emplace_back(text);
    return IDOK;
}

std::wstring classOf(HWND hwnd)
{
    // The 64-character buffer covers every class name checked here, and GetClassNameW truncates
    // anything longer.
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The window's place relative to its parent's client area.
RECT placeOf(HWND hwnd)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // A RECT is laid out as two POINTs, so mapping 2 points converts both corners from screen to
    // parent client coordinates.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT clientOf(HWND hwnd)
{
    RECT rect;
    GetClientRect(hwnd, &rect);
    return rect;
}

std::string describe(const RECT& r)
{
    // For example, {10, 20, 110, 70} gives "10,20 100x50", so a failed check prints position and
    // size together.
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

bool hasStyle(HWND hwnd, DWORD style)
{
    // Every bit of style must be set, so a combined style such as WS_OVERLAPPEDWINDOW only passes
    // when all its parts are present.
    return (static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & style) == style;
}

LOGFONTW fontOf(HWND hwnd)
{
    LOGFONTW font{};
    // WM_GETFONT returns the control's HFONT, and GetObjectW fills the LOGFONTW that describes it.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The height of one line of text in the font.
int lineHeight(const LOGFONTW& font)
{
    // The font is measured through a screen DC that holds a real font built from the description.
    HFONT handle = CreateFontIndirectW(&font);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, handle);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The old object goes back into the DC before the font is deleted, because a font must not be
    // deleted while it is still selected.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(handle);
    return metrics.tmHeight;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        shellCalls.clear();
        errorBoxes.clear();
        desktopCalls().shellExecute = recordShellCall;
        desktopCalls().messageBox = recordErrorBox;
        // The form is built only after the recorders are installed, so anything it does while
        // being built is also recorded.
        form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr), options());
    }
    void TearDown() override
    {
        // The form is destroyed before desktopCalls() is reset, so calls made during destruction
        // still go to the recorders; assigning {} then clears every entry.
        form_.reset();
        desktopCalls() = {};
    }
    // Virtual and read in SetUp, after the fixture is fully constructed, so an override in a
    // subclass takes effect.
    virtual TForm1::Options options() const { return {}; }

    HWND control(std::string_view name) const { return form_->control(name); }

    void paste(const std::wstring& text)
    {
        ASSERT_TRUE(hexquill::win32::setClipboardText(form_->handle(), text));
        // Selecting 0 to -1 selects everything, so the paste replaces the pane's whole content.
        SendMessageW(control("RichEdit1"), EM_SETSEL, 0, -1);
        SendMessageW(control("RichEdit1"), WM_PASTE, 0, 0);
    }
    // Chooses the menu item as the menu does: its command reaches the window.
    void choose(std::string_view menuItem)
    {
        const UINT command = form_->menu().command(menuItem);
        // A command of 0 means the menu has no item by that name.
        ASSERT_NE(command, 0u) << menuItem;
        SendMessageW(form_->handle(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }
    // The pane's whole text as copying it puts it on the clipboard.
    std::wstring copied(std::string_view pane)
    {
        // Emptied first so a copy that puts nothing leaves L"" rather than the previous test's
        // text; value_or covers a clipboard that holds no text at all.
        hexquill::win32::setClipboardText(form_->handle(), L"");
        SendMessageW(control(pane), EM_SETSEL, 0, -1);
        SendMessageW(control(pane), WM_COPY, 0, 0);
        return hexquill::win32::clipboardText(form_->handle()).value_or(L"(nothing)");
    }

    std::unique_ptr<TForm1> form_;
};

// --- The design ---------------------------------------------------------

std::wstring expectedClass(Kind kind)
{
    // Maps each design kind to the window class its control must have.
    switch (kind) {
    case Kind::StatusBar: return STATUSCLASSNAMEW;
    case Kind::PageControl: return WC_TABCONTROLW;
    case Kind::TabSheet: return L"TTabSheet";
    case Kind::TextPane: return L"RichEdit20W";
    case Kind::Picture: return L"TImage";
    case Kind::Label: return L"TLabel";
    case Kind::Form: return L"TForm1";
    // A manifest marker gets no window, so it has no class.
    case Kind::ManifestMarker: return L"";
    }
    // Reached only for a value outside the enumerators.
    return L"";
}

TEST_F(WindowTest, EveryComponentExistsWithItsClassParentAndVisibility)
{
    for (const ComponentDesign& design : form::components()) {
        SCOPED_TRACE(std::string(design.name));
        const HWND hwnd = control(design.name);
        // Manifest markers create no window, so control() must find nothing for them.
        if (design.kind == Kind::ManifestMarker) {
            EXPECT_EQ(hwnd, nullptr);
            continue;
        }
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(classOf(hwnd), expectedClass(design.kind));
        // The form is the top window, so it has no parent or visibility rule to check.
        if (design.kind == Kind::Form)
            continue;
        EXPECT_EQ(GetParent(hwnd), control(design.parent));
        // Of the pages only the input page is shown at start.
        const bool shown = design.kind == Kind::TabSheet ? design.name == "TabSheet1" : design.visible;
        EXPECT_EQ(hasStyle(hwnd, WS_VISIBLE), shown);
    }
}

TEST_F(WindowTest, EachComponentLiesAboveTheSiblingsCreatedBeforeIt)
{
    for (const ComponentDesign& parent : form::components()) {
        std::vector<std::string> designed;
        for (const ComponentDesign& design : form::components()) {
            // Components without a window are left out, and inserting at the front reverses
            // creation order into the order a z-order walk returns.
            if (design.parent == parent.name && control(design.name))
                designed.emplace(designed.begin(), design.name); // the last created on top
        }
        if (designed.empty())
            continue;
        SCOPED_TRACE(std::string(parent.name));
        std::vector<std::string> stacked;
        // GW_CHILD yields the topmost child and GW_HWNDNEXT steps down the z-order, so stacked
        // lists the children from top to bottom.
        for (HWND child = GetWindow(control(parent.name), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            for (const ComponentDesign& design : form::components()) {
                if (control(design.name) == child)
                    stacked.emplace_back(design.name);
            }
        }
        EXPECT_EQ(stacked, designed);
    }
}

TEST_F(WindowTest, TheWindowHasItsCaptionPlaceOuterSizeAndIcon)
{
    const ComponentDesign& design = form::component(form::kFormName);
    RECT frame;
    GetWindowRect(form_->handle(), &frame);
    // The whole frame, border and caption included, checked by position and size.
    EXPECT_EQ(describe(frame), "246,157 546x402");
    wchar_t caption[128] = {};
    GetWindowTextW(form_->handle(), caption, 128);
    EXPECT_EQ(toUtf8(caption), design.text);
    EXPECT_EQ(toUtf8(caption), "Hexquill v.0.2a - by Krelm");
    EXPECT_TRUE(hasStyle(form_->handle(), WS_OVERLAPPEDWINDOW));

    // Only the small icon is checked, as a 16 x 16 colour bitmap.
    const auto icon = reinterpret_cast<HICON>(SendMessageW(form_->handle(), WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP size{};
    GetObjectW(info.hbmColor, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 16);
    EXPECT_EQ(size.bmHeight, 16);
    // GetIconInfo hands back its own copies of the colour and mask bitmaps, which the caller must
    // delete.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST_F(WindowTest, ComponentsStandAtTheirBoundsOrFillTheirParent)
{
    const RECT client = clientOf(form_->handle());
    // The status bar's design height also decides where the page control ends.
    const int statusHeight = form::component("StatusBar1").bounds.height;
    for (const ComponentDesign& design : form::components()) {
        if (design.kind == Kind::Form || design.kind == Kind::ManifestMarker)
            continue;
        SCOPED_TRACE(std::string(design.name));
        const HWND hwnd = control(design.name);
        const RECT place = placeOf(hwnd);
        const form::Bounds& b = design.bounds;
        switch (design.kind) {
        case Kind::StatusBar:
            EXPECT_EQ(describe(place), describe({0, client.bottom - statusHeight, client.right, client.bottom}));
            EXPECT_EQ(statusHeight, 19);
            break;
        case Kind::PageControl:
            EXPECT_EQ(describe(place), describe({0, 0, client.right, client.bottom - statusHeight}));
            break;
        case Kind::TabSheet: {
            RECT display = clientOf(control("PageControl1"));
            // With FALSE, TabCtrl_AdjustRect turns the tab control's client rectangle into the
            // display area below the tabs, which is where each page must sit.
            TabCtrl_AdjustRect(control("PageControl1"), FALSE, &display);
            EXPECT_EQ(describe(place), describe(display));
            break;
        }
        case Kind::TextPane:
            ASSERT_TRUE(design.alignClient);
            EXPECT_EQ(describe(place), describe(clientOf(GetParent(hwnd))));
            break;
        case Kind::Picture:
            EXPECT_EQ(describe(place), describe({b.left, b.top, b.left + b.width, b.top + b.height}));
            break;
        case Kind::Label:
            // Sized to the caption: the place is fixed, the width follows the text.
            EXPECT_EQ(place.left, b.left);
            EXPECT_EQ(place.top, b.top);
            EXPECT_GT(place.right - place.left, 0);
            // A label's height is one line of its font, whichever face is actually used.
            EXPECT_EQ(place.bottom - place.top, lineHeight(fontOf(hwnd)));
            // Only with Verdana installed does that line height match the designed height.
            if (hexquill::win32::fontInstalled(L"Verdana", ANSI_CHARSET)) {
                EXPECT_EQ(place.bottom - place.top, b.height);
            }
            break;
        default:
            break;
        }
    }
}

TEST_F(WindowTest, AtTheDesignSizeTheClientAreaHoldsTheStatusBarAndPagesAsDesigned)
{
    // Move the window so that its client area is the design's, 538 x 348.
    RECT frame{0, 0, form::kClientArea.width, form::kClientArea.height};
    // bMenu is TRUE because the window has a menu bar, so the frame worked out here yields exactly
    // the design's client area.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, TRUE, 0);
    SetWindowPos(form_->handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT client = clientOf(form_->handle());
    ASSERT_EQ(describe(client), "0,0 538x348");
    // The 19-pixel status bar sits at the bottom: 348 - 19 = 329, and the page control fills the
    // 329 rows above it.
    EXPECT_EQ(describe(placeOf(control("StatusBar1"))), "0,329 538x19");
    EXPECT_EQ(describe(placeOf(control("PageControl1"))), "0,0 538x329");
}

TEST_F(WindowTest, TextsAreTheDesigns)
{
    for (const ComponentDesign& design : form::components()) {
        SCOPED_TRACE(std::string(design.name));
        const HWND hwnd = control(design.name);
        switch (design.kind) {
        case Kind::StatusBar: {
            // A simple status bar has a single part, which is why its text is read at index 0.
            EXPECT_TRUE(SendMessageW(hwnd, SB_ISSIMPLE, 0, 0));
            EXPECT_TRUE(hasStyle(hwnd, SBARS_SIZEGRIP));
            wchar_t text[128] = {};
            // In simple mode the one part has index 0.
            SendMessageW(hwnd, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(toUtf8(text), " TrivoDump to table convertor ...");
            break;
        }
        case Kind::TabSheet: {
            // The page's last character picks its tab: "TabSheet2" ends in '2', at index 1 of
            // "123".
            const auto index = std::string_view("123").find(design.name.back());
            wchar_t text[64] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            TabCtrl_GetItem(control("PageControl1"), static_cast<int>(index), &item);
            EXPECT_EQ(toUtf8(text), design.text);
            break;
        }
        case Kind::Label: {
            wchar_t text[64] = {};
            GetWindowTextW(hwnd, text, 64);
            EXPECT_EQ(toUtf8(text), design.text);
            break;
        }
        default:
            break;
        }
    }
    // The saved-copy pane starts out holding its own component name, while both working panes
    // start empty.
    EXPECT_EQ(form_->paneText(PaneId::Saved), "RichEdit3");
    EXPECT_EQ(form_->paneText(PaneId::Input), "");
    EXPECT_EQ(form_->paneText(PaneId::Output), "");
    EXPECT_EQ(form_->selectedPage(), form::kInputPage);
    EXPECT_EQ(TabCtrl_GetItemCount(control("PageControl1")), 3);
}

// The default character format of a rich edit control.
CHARFORMAT2W paneFormat(HWND pane)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(pane, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    return format;
}

// 1440 twips per inch over 96 pixels per inch gives 15, so a LOGFONT height of -12 pixels becomes
// a yHeight of 180 twips.
constexpr LONG kTwipsPerPixel = 1440 / 96;

TEST_F(WindowTest, FontsAreTheDesigns)
{
    const auto expectFont = [](const LOGFONTW& font, const form::FontDesign& design) {
        EXPECT_EQ(toUtf8(font.lfFaceName), design.family);
        EXPECT_EQ(font.lfHeight, design.height);
        EXPECT_EQ(font.lfCharSet, hexquill::win32::charsetOf(design.charset));
    };
    expectFont(fontOf(control("PageControl1")), form::kWindowFont);
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        SCOPED_TRACE(label);
        expectFont(fontOf(control(label)), form::kLabelFont);
    }

    // The pane face depends on whether Terminal is installed with the OEM charset, so only the
    // height is checked in every case.
    const bool terminal = hexquill::win32::fontInstalled(L"Terminal", OEM_CHARSET);
    for (const char* pane : {"RichEdit1", "RichEdit2"}) {
        SCOPED_TRACE(pane);
        const CHARFORMAT2W format = paneFormat(control(pane));
        EXPECT_EQ(format.yHeight, -form::kPaneFont.height * kTwipsPerPixel);
        // Without Terminal the face differs, so the test only requires it to be fixed pitch.
        if (terminal) {
            EXPECT_EQ(toUtf8(format.szFaceName), form::kPaneFont.family);
            EXPECT_EQ(format.bCharSet, OEM_CHARSET);
        } else {
            EXPECT_EQ(std::wstring(format.szFaceName), hexquill::win32::paneFontStandIn());
            EXPECT_TRUE(hexquill::win32::fixedPitchInstalled(format.szFaceName))
                << "a fixed-pitch face stands in for Terminal, not " << toUtf8(format.szFaceName);
        }
    }
    // The saved-copy pane uses the window font rather than the pane font.
    const CHARFORMAT2W saved = paneFormat(control("RichEdit3"));
    EXPECT_EQ(toUtf8(saved.szFaceName), form::kWindowFont.family);
    EXPECT_EQ(saved.yHeight, -form::kWindowFont.height * kTwipsPerPixel);
}

// --- The menu -------------------------------------------------------------

HMENU menuHolding(const TForm1& window, std::string_view parent)
{
    // Top-level items sit on the window's menu bar, and all other items sit in the submenu named
    // by their parent.
    return parent == form::kMainMenuName ? GetMenu(window.handle()) : window.menu().submenu(parent);
}

TEST_F(WindowTest, MenuItemsCarryTheirCaptionsWithAutomaticMnemonicsAndBitmaps)
{
    std::vector<std::string> seen;
    for (const form::MenuItemDesign& design : form::menuItems()) {
        SCOPED_TRACE(std::string(design.name));
        const HMENU menu = menuHolding(*form_, design.parent);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> siblings;
        // position is the item's index among the items sharing its parent, counted in design
        // order.
        int position = 0;
        for (const form::MenuItemDesign& other : form::menuItems()) {
            if (other.parent != design.parent)
                continue;
            if (other.name == design.name)
                position = static_cast<int>(siblings.size());
            // Every sibling's caption is gathered because automatic mnemonics pick letters that do
            // not clash within one menu, so one caption depends on all the others.
            siblings.emplace_back(other.caption);
        }
        wchar_t text[64] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_BITMAP | MIIM_SUBMENU | MIIM_ID | MIIM_STATE;
        info.dwTypeData = text;
        info.cch = 64;
        // TRUE means the item is looked up by position, not by command.
        ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info));
        EXPECT_EQ(toUtf8(text), form::withAutomaticMnemonics(siblings)[static_cast<std::size_t>(position)]);
        // No caption carries a tab, so no keyboard shortcut text is shown.
        EXPECT_EQ(std::wstring(text).find(L'\t'), std::wstring::npos) << "no shortcut";
        EXPECT_EQ(info.hbmpItem != nullptr, design.bitmap != form::Picture::None);
        // Only items that head a submenu have one, and it must be the same submenu the menu object
        // reports.
        EXPECT_EQ(info.hSubMenu, form_->menu().submenu(design.name));
        EXPECT_FALSE(info.fState & (MFS_DISABLED | MFS_GRAYED));
        seen.push_back(toUtf8(text));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "&File", "&Open dump...", "&Save bytes as...", "&Exit", "&Convert", "&Trivo data to ...",
                        "&ASM table", "&C++ table", "&Delphi table", "&VB table", "&Any dump to ...", "&C",
                        "C++ &std::array", "C#", "&Java", "&Kotlin", "&Rust", "&Go", "&Python", "J&avaScript",
                        "&TypeScript", "Pasca&l", "&VB.NET", "&NASM", "&MASM", "GAS", "L&ua", "C str&ing", "&Hex",
                        "&Base64", "Table &options..."}));
}

std::uint32_t pixelAt(HBITMAP bitmap, int x, int y)
{
    DIBSECTION section{};
    GetObjectW(bitmap, sizeof section, &section);
    const auto* rows = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    // The menu bitmaps are top-down.
    const auto* row = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::size_t>(y) * section.dsBm.bmWidthBytes);
    return row[x];
}

// What drawing the item's bitmap as the menu asks the window to leaves on a
// 16 x 16 surface of the given background colour, pixel (x, y).
COLORREF drawnPixel(HWND window, HBITMAP bitmap, COLORREF background, int x, int y)
{
    // The DC is made compatible with the screen so the drawn pixels can be read back with
    // GetPixel.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP surface = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, surface);
    RECT area{0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(background);
    // The background is filled first, so wherever the bitmap is transparent that colour stays.
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemState = ODS_SELECTED;
    item.hDC = dc;
    item.rcItem = area;
    // The window draws the bitmap it is handed in itemData, which the menu item stores in
    // dwItemData.
    item.itemData = reinterpret_cast<ULONG_PTR>(bitmap);
    // WM_DRAWITEM is sent the way the menu sends it for an HBMMENU_CALLBACK item, so the window's
    // own drawing code runs.
    SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    const COLORREF pixel = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    return pixel;
}

TEST_F(WindowTest, MenuBitmapsAreDrawnWithTheBottomLeftColourTransparent)
{
    std::map<form::Picture, std::set<HBITMAP>> bitmaps;
    for (const form::MenuItemDesign& design : form::menuItems()) {
        if (design.bitmap == form::Picture::None)
            continue;
        SCOPED_TRACE(std::string(design.name));
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_BITMAP | MIIM_DATA;
        const HMENU menu = menuHolding(*form_, design.parent);
        const UINT command = form_->menu().command(design.name);
        // Items that have a command are found by it, and items without one are read at position 0
        // of their parent menu.
        if (command)
            GetMenuItemInfoW(menu, command, FALSE, &info);
        else
            GetMenuItemInfoW(menu, 0, TRUE, &info);
        EXPECT_EQ(info.hbmpItem, HBMMENU_CALLBACK);
        const auto bitmap = reinterpret_cast<HBITMAP>(info.dwItemData);
        DIBSECTION section{};
        // The call fills a whole DIBSECTION only for a DIB section, so a size match proves the
        // bitmap has readable bits.
        ASSERT_EQ(GetObjectW(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
        EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
        EXPECT_EQ(section.dsBm.bmWidth, 16);
        EXPECT_EQ(section.dsBm.bmHeight, 16);
        // A pixel of 0 has zero alpha and zero colour, which is fully transparent.
        EXPECT_EQ(pixelAt(bitmap, 0, 15), 0u) << "the bottom-left colour is see-through";
        EXPECT_EQ(pixelAt(bitmap, 0, 0), 0u) << "and so is the rest of the background";
        const std::uint32_t centre = pixelAt(bitmap, 8, 8);
        EXPECT_EQ(centre >> 24, 0xFFu) << "the picture itself is opaque";

        // Drawn on a highlighted item: the background shows through, the
        // picture keeps its colours.
        const COLORREF highlight = RGB(10, 36, 106);
        EXPECT_EQ(drawnPixel(form_->handle(), bitmap, highlight, 0, 15), highlight);
        EXPECT_EQ(drawnPixel(form_->handle(), bitmap, highlight, 8, 8),
                  RGB((centre >> 16) & 0xFF, (centre >> 8) & 0xFF, centre & 0xFF));
        bitmaps[design.bitmap].insert(bitmap);
    }
    ASSERT_EQ(bitmaps.size(), 3u) << "Exit, Trivo data to, and the table picture";
    // All four table items hold the same HBITMAP, so a single bitmap is shared among them.
    EXPECT_EQ(bitmaps[form::Picture::TableBitmap].size(), 1u) << "the four table items share one picture";
}

// --- Conversions through the real panes ------------------------------------

struct TableItem {
    const char* menuItem;
    // A pointer to member picks, for each table item, the expected text out of any ConversionCase.
    std::string_view ConversionCase::*expected;
    void (*convert)(hexquill::ConversionPanes&);
};

void PrintTo(const TableItem& item, std::ostream* os) { *os << item.menuItem; }
constexpr TableItem kTableItems[] = {
    {"ASM1", &ConversionCase::asmTable, hexquill::asmTable},
    {"Ctable1", &ConversionCase::cppTable, hexquill::cppTable},
    {"Delphitable1", &ConversionCase::delphiTable, hexquill::delphiTable},
    {"VBtable1", &ConversionCase::vbTable, hexquill::vbTable},
};

bool validUtf8(std::string_view text)
{
    // The empty string is accepted apart, because MultiByteToWideChar returns 0 for zero length,
    // which here would read as a failure.
    return text.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                                static_cast<int>(text.size()), nullptr, 0) > 0;
}

// Pasted text reaches the window as Unicode: cases with bytes that are no
// UTF-8 cannot be pasted.
std::vector<ConversionCase> pastableCases()
{
    std::vector<ConversionCase> cases;
    for (const ConversionCase& c : kConversionCases) {
        if (validUtf8(c.input))
            cases.push_back(c);
    }
    return cases;
}

// Line ends as copying the output pane gives them.
std::wstring withCrLf(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // A '\r' goes before every '\n', so "a\nb\n" becomes "a\r\nb\r\n".
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return toWide(out);
}

class WindowConversionTest : public WindowTest,
                             public testing::WithParamInterface<std::tuple<ConversionCase, TableItem>> {};

TEST_P(WindowConversionTest, TheMenuItemWritesTheTableAndThePasteComesBack)
{
    const auto& [conversionCase, table] = GetParam();
    const std::wstring pasted = toWide(conversionCase.input);
    paste(pasted);
    // Starting on the help page shows that the conversion itself switches to the output page.
    form_->selectPage(form::kHelpPage);
    choose(table.menuItem);
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_EQ(copied("RichEdit2"), withCrLf(conversionCase.*table.expected));
    EXPECT_EQ(form_->selectedPage(), hexquill::form::kOutputPage);
    EXPECT_TRUE(hasStyle(control("TabSheet2"), WS_VISIBLE));
    EXPECT_FALSE(hasStyle(control("TabSheet3"), WS_VISIBLE));
    // The input pane still returns exactly what was pasted after the conversion.
    EXPECT_EQ(toWide(form_->paneText(PaneId::Input)), pasted);
    // The saved copy is never shown, even after a conversion.
    EXPECT_FALSE(hasStyle(control("RichEdit3"), WS_VISIBLE));
}

INSTANTIATE_TEST_SUITE_P(, WindowConversionTest,
    testing::Combine(testing::ValuesIn(pastableCases()), testing::ValuesIn(kTableItems)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).menuItem;
    });

TEST_F(WindowTest, ThePasteComesBackExactlyAfterAConversion)
{
    // NBSP, line and paragraph separators, CR LF, a lone CR, no final line end.
    const std::wstring pasted = L"00401000  55 8B\u00A0EC\r\n00401008  6A\u2028\u2029\r00401010  C3";
    paste(pasted);
    choose("Delphitable1");
    EXPECT_EQ(copied("RichEdit1"), pasted);
    // The engine gets the paste as it stands.
    const std::string forEngine = "00401000  55 8B\xC2\xA0" "EC\r\n00401008  6A\xE2\x80\xA8\xE2\x80\xA9\r00401010  C3";
    EXPECT_EQ(form_->paneText(PaneId::Input), forEngine);
    EXPECT_EQ(copied("RichEdit2"), withCrLf(engineTable(hexquill::delphiTable, forEngine)));
    EXPECT_NE(copied("RichEdit2").find(L"$C3;"), std::wstring::npos);
    // A second conversion reads the same paste.
    choose("ASM1");
    EXPECT_EQ(copied("RichEdit1"), pasted);
    EXPECT_EQ(copied("RichEdit2"), withCrLf(engineTable(hexquill::asmTable, forEngine)));
}

TEST_F(WindowTest, ConversionsInARowEachShowTheirOwnTable)
{
    const ConversionCase& numbering = kConversionCases[5];
    paste(toWide(numbering.input));
    // A second round shows that each table replaces the previous output rather than adding to it.
    for (int round = 0; round < 2; ++round) {
        for (const TableItem& table : kTableItems) {
            SCOPED_TRACE(table.menuItem);
            choose(table.menuItem);
            EXPECT_EQ(copied("RichEdit2"), withCrLf(numbering.*table.expected));
        }
    }
}

TEST_F(WindowTest, TextTypedAfterThePasteIsConverted)
{
    paste(L"00401000  55\r\n");
    // Selecting -1 to -1 puts the caret at the end, so the typed characters follow the pasted
    // line.
    SendMessageW(control("RichEdit1"), EM_SETSEL, -1, -1);
    for (wchar_t c : std::wstring_view(L"00401008  6A"))
        SendMessageW(control("RichEdit1"), WM_CHAR, c, 0);
    choose("ASM1");
    EXPECT_EQ(copied("RichEdit2"), L"db 055h\r\ndb 06Ah\r\n");
}

// Dump lines as a debugger shows them, thousands of them: more text than the
// panes give their controls at once.
std::string longDump(int lines)
{
    std::string dump;
    char line[64];
    for (int i = 0; i < lines; ++i) {
        // b varies the bytes from line to line; for i = 1, b is 37, which gives bytes 0x25, 0x04
        // and 0x01, and the address advances by 8 per line from 0x401000.
        const unsigned b = static_cast<unsigned>(i) * 37u;
        std::snprintf(line, sizeof line, "%08X  %02X %02X %02X %02X %02X %02X %02X %02X  ........\r\n",
                      0x401000u + 8u * static_cast<unsigned>(i), b & 0xFFu, (b >> 3) & 0xFFu, (b >> 5) & 0xFFu,
                      i & 0xFF, 0x41, 0x00, 0xFF, (b >> 8) & 0xFFu);
        dump += line;
    }
    return dump;
}

TEST_F(WindowTest, ALongDumpGivesEveryTableWholeAndThePasteComesBack)
{
    const std::string dump = longDump(4'000);
    const std::wstring pasted = toWide(dump);
    paste(pasted);
    // The control shows less than a quarter of the paste, so a conversion must read the pane's
    // full text rather than what the control shows.
    EXPECT_LT(static_cast<std::size_t>(GetWindowTextLengthW(control("RichEdit1"))), pasted.size() / 4)
        << "the input control holds a few screens";
    for (const TableItem& table : kTableItems) {
        SCOPED_TRACE(table.menuItem);
        choose(table.menuItem);
        EXPECT_TRUE(errorBoxes.empty());
        const std::string expected = engineTable(table.convert, dump);
        // The engine's result on the whole dump must arrive in the output pane unchanged and
        // complete.
        EXPECT_EQ(form_->paneText(PaneId::Output), expected);
        EXPECT_EQ(copied("RichEdit2"), withCrLf(expected));
        EXPECT_EQ(copied("RichEdit1"), pasted);
    }
}

// --- A table larger than the output pane -----------------------------------

class SmallPaneWindowTest : public WindowTest {
protected:
    // A 100-unit capacity is too small for the Delphi table of a ten-byte dump, so writing it
    // fails partway.
    TForm1::Options options() const override { return {.paneCapacity = 100}; }
};

TEST_F(SmallPaneWindowTest, TheErrorBoxShowsTheOutputKeepsWhatWasWrittenAndThePasteStays)
{
    const std::wstring pasted = L"00401000  01 02 03 04 05 06 07 08  ........\r\n00401008  09 0A";
    paste(pasted);
    choose("Delphitable1");
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(errorBoxes[0], L"RichEdit line insertion error.");
    const std::wstring written = copied("RichEdit2");
    EXPECT_FALSE(written.empty());
    // Each expected line is "table[n] := $0n;\r\n", 18 characters long, so three lines make 54;
    // the expected text is cut to the written length so a shorter output is still compared.
    EXPECT_EQ(withCrLf("table[1] := $01;\ntable[2] := $02;\ntable[3] := $03;\n").substr(0, written.size()),
              written.substr(0, 54)) << "the first lines of the table";
    // The written text may go at most 10 bytes past the capacity.
    EXPECT_LE(toUtf8(written).size(), 100u + 10u);
    // After the error the window stays on the input page.
    EXPECT_EQ(form_->selectedPage(), form::kInputPage);
    EXPECT_EQ(copied("RichEdit1"), pasted);

    // The window goes on working: a table that fits is written.
    choose("ASM1");
    EXPECT_EQ(errorBoxes.size(), 1u);
    // A table that fits replaces the partial output and raises no new box.
    EXPECT_EQ(copied("RichEdit2"), L"db 001h,002h,003h,004h,005h,006h,007h,008h\r\ndb 009h,00Ah\r\n");
    EXPECT_EQ(form_->selectedPage(), hexquill::form::kOutputPage);
}

// The hidden copy of the input holds a long text when the error box comes:
// it stays hidden, and the input page shows the input pane.
class LongInputSmallPaneWindowTest : public WindowTest {
protected:
    // A capacity large enough for the 2,000-line paste but still too small for its Delphi table.
    TForm1::Options options() const override { return {.paneCapacity = 200'000}; }
};

TEST_F(LongInputSmallPaneWindowTest, AfterTheErrorBoxTheHiddenCopyStaysHidden)
{
    const std::string dump = longDump(2'000);
    paste(toWide(dump));
    choose("Delphitable1");
    ASSERT_EQ(errorBoxes.size(), 1u);
    const HWND saved = form_->pane(PaneId::Saved).handle();
    // The error came while the saved copy held a long text, which is the case this test is about.
    EXPECT_TRUE(form_->pane(PaneId::Saved).holdsLongText());
    EXPECT_FALSE(hasStyle(saved, WS_VISIBLE));
    form_->selectPage(form::kHelpPage);
    // Switching pages and back must not reveal the saved copy.
    form_->selectPage(form::kInputPage);
    EXPECT_FALSE(hasStyle(saved, WS_VISIBLE));
    EXPECT_TRUE(hasStyle(form_->pane(PaneId::Input).handle(), WS_VISIBLE));
    EXPECT_EQ(form_->paneText(PaneId::Input), dump);
}

// --- Help page ---------------------------------------------------------------

TEST_F(WindowTest, HelpPageShowsBothPicturesAndTheEmblem)
{
    for (const char* name : {"Image1", "Image2"}) {
        SCOPED_TRACE(name);
        const hexquill::win32::Picture picture = hexquill::win32::pictureOf(control(name));
        // A null bitmap means the picture could not be decoded.
        ASSERT_NE(picture.bitmap, nullptr) << "the JPEG decoded";
        BITMAP size{};
        GetObjectW(picture.bitmap, sizeof size, &size);
        EXPECT_EQ(size.bmWidth, 364);
        EXPECT_EQ(size.bmHeight, 147);
    }
    EXPECT_NE(hexquill::win32::pictureOf(control("Image3")).icon, nullptr);
    // At the design size the page is 530 wide: the pictures' last two columns are cut.
    EXPECT_EQ(placeOf(control("Image1")).right, 532);
}

TEST_F(WindowTest, LinksAreNavyWithTheHandCursorOtherLabelsNot)
{
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    for (const ComponentDesign& design : form::components()) {
        if (design.kind != Kind::Label)
            continue;
        SCOPED_TRACE(std::string(design.name));
        // A label is a link exactly when its design gives it a click handler.
        const bool link = design.onClick != form::Handler::None;
        EXPECT_EQ(link, design.name == "Label4" || design.name == "Label5");
        EXPECT_EQ(hexquill::win32::labelCursor(control(design.name)), link ? hand : nullptr);
        // Links draw in navy and every other label uses the system window-text colour.
        EXPECT_EQ(hexquill::win32::labelColour(control(design.name)),
                  link ? RGB(0, 0, 0x80) : GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_FALSE(hasStyle(control(design.name), WS_TABSTOP));
    }
}

struct MouseCase {
    const char* name;
    std::vector<UINT> messages; // each at the label's inside point, except where noted
    // When set, each button release lands outside the label.
    bool releaseOutside;
    std::size_t calls;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class LinkClickTest : public WindowTest,
                      public testing::WithParamInterface<std::tuple<MouseCase, const form::LinkDesign*>> {};

TEST_P(LinkClickTest, OneShellCallPerClick)
{
    const auto& [mouse, link] = GetParam();
    const HWND label = control(link->label);
    for (UINT message : mouse.messages) {
        const bool outside = message == WM_LBUTTONUP && mouse.releaseOutside;
        // (3, 3) lies inside the label and (2, 200) lies far below it.
        const LPARAM at = outside ? MAKELPARAM(2, 200) : MAKELPARAM(3, 3);
        // MK_LBUTTON is set for presses; the button is already up on a release.
        SendMessageW(label, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    }
    ASSERT_EQ(shellCalls.size(), mouse.calls);
    for (const ShellCall& call : shellCalls) {
        // The shell call has no owner and opens the link's target with default parameters and
        // directory.
        EXPECT_EQ(call.owner, nullptr);
        EXPECT_EQ(call.operation, "open");
        EXPECT_EQ(call.file, link->target);
        EXPECT_EQ(call.parameters, "");
        EXPECT_EQ(call.directory, "");
        EXPECT_EQ(call.show, SW_SHOWNORMAL);
    }
    // No click sequence leaves the mouse captured.
    EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, LinkClickTest,
    testing::Combine(
        testing::Values(MouseCase{"click", {WM_LBUTTONDOWN, WM_LBUTTONUP}, false, 1},
                        MouseCase{"two_clicks", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}, false, 2},
                        MouseCase{"double_click", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, false, 1},
                        MouseCase{"release_elsewhere", {WM_LBUTTONDOWN, WM_LBUTTONUP}, true, 0},
                        MouseCase{"release_only", {WM_LBUTTONUP}, false, 0}),
        testing::Values(&form::webLink(), &form::mailLink())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::string(std::get<1>(info.param)->label);
    });

TEST_F(WindowTest, OtherLabelsAndPicturesIgnoreClicks)
{
    // Pressing and releasing inside each of these leaves the shell-call log empty.
    for (const char* name : {"Label1", "Label2", "Label3", "Image1", "Image3", "TabSheet3"}) {
        SendMessageW(control(name), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageW(control(name), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }
    EXPECT_TRUE(shellCalls.empty());
}

// --- Focus and ending ---------------------------------------------------------

TEST_F(WindowTest, TabGoesBetweenThePageControlAndTheVisiblePaneOnly)
{
    form_->show(SW_SHOWNOACTIVATE);
    SetFocus(control("RichEdit1"));
    ASSERT_EQ(GetFocus(), control("RichEdit1"));
    // false steps forward and true steps back; only the page control and the pane on the visible
    // page take part.
    form_->focusNext(false);
    EXPECT_EQ(GetFocus(), control("PageControl1"));
    form_->focusNext(false);
    EXPECT_EQ(GetFocus(), control("RichEdit1"));
    form_->focusNext(true);
    EXPECT_EQ(GetFocus(), control("PageControl1"));

    form_->selectPage(hexquill::form::kOutputPage);
    form_->focusNext(false);
    // On the output page the visible pane is the output pane, so Tab reaches it instead of the
    // input pane.
    EXPECT_EQ(GetFocus(), control("RichEdit2"));
}

TEST_F(WindowTest, AConversionTakesTheFocusAlongToTheOutputPane)
{
    form_->show(SW_SHOWNOACTIVATE);
    SetFocus(control("RichEdit1"));
    paste(L"00401000  55");
    choose("ASM1");
    EXPECT_EQ(GetFocus(), control("RichEdit2"));
    // On the help page nothing takes the focus but the page control.
    form_->selectPage(form::kHelpPage);
    // Switching to a page with no pane leaves the focus on the page control.
    EXPECT_EQ(GetFocus(), control("PageControl1"));
}

void drainMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A leftover WM_QUIT is dropped without being dispatched, so it cannot end the loop before
        // the posted message gets there.
        if (message.message != WM_QUIT)
            DispatchMessageW(&message);
    }
}

TEST_F(WindowTest, Exit1EndsTheMessageLoopWithCodeZero)
{
    drainMessages();
    // Posted rather than sent, so the command is handled inside runMessageLoop.
    PostMessageW(form_->handle(), WM_COMMAND, MAKEWPARAM(form_->menu().command("Exit1"), 0), 0);
    EXPECT_EQ(runMessageLoop(*form_), 0);
    // Exit1 ends the loop but leaves the window alive; the form's destructor removes it later.
    EXPECT_TRUE(IsWindow(form_->handle()));
}

TEST_F(WindowTest, ClosingTheWindowEndsTheMessageLoopWithCodeZero)
{
    drainMessages();
    PostMessageW(form_->handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(runMessageLoop(*form_), 0);
}

} // namespace
