#include "win32/page_control.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "win32/wide_text.h"
#include "win32/window_class.h"

namespace hexquill::win32 {

namespace {

void registerSheetClass()
{
    static const ATOM atom = registerChildClass(kTabSheetClass, DefWindowProcW);
    (void)atom;
}

} // namespace

PageControl::PageControl(HWND parent, RECT bounds, HFONT font)
{
    registerSheetClass();
    tabs_ = CreateWindowExW(WS_EX_CONTROLPARENT, WC_TABCONTROLW, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP, bounds.left,
                            bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!tabs_)
        throw std::runtime_error("the tab control could not be created");
    SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

RECT PageControl::displayArea() const
{
    RECT area;
    GetClientRect(tabs_, &area);
    TabCtrl_AdjustRect(tabs_, FALSE, &area);
    return area;
}

HWND PageControl::addPage(std::string_view caption)
{
    std::wstring text = toWide(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    const int index = static_cast<int>(pages_.size());
    TabCtrl_InsertItem(tabs_, index, &item);
    const RECT area = displayArea();
    HWND page = CreateWindowExW(WS_EX_CONTROLPARENT, kTabSheetClass, text.c_str(),
                                WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (index == 0 ? WS_VISIBLE : 0),
                                area.left, area.top, area.right - area.left, area.bottom - area.top, tabs_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    pages_.push_back(page);
    return page;
}

int PageControl::selected() const
{
    return TabCtrl_GetCurSel(tabs_);
}

void PageControl::select(int index)
{
    TabCtrl_SetCurSel(tabs_, index);
    showSelected();
}

void PageControl::showSelected()
{
    const int current = selected();
    for (int i = 0; i < pageCount(); ++i) {
        if (i != current)
            ShowWindow(page(i), SW_HIDE);
    }
    if (current >= 0 && current < pageCount())
        ShowWindow(page(current), SW_SHOW);
}

void PageControl::place(RECT bounds)
{
    MoveWindow(tabs_, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
    const RECT area = displayArea();
    for (HWND page : pages_)
        MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

} // namespace hexquill::win32
