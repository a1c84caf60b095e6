#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

// A page control: the common controls' tab control (tabs on top, one row,
// text only) with one page window (class "TTabSheet") per tab, laid over the
// tab control's display area. The selected page is shown, the others hidden.
namespace hexquill::win32 {

inline constexpr wchar_t kTabSheetClass[] = L"TTabSheet";

class PageControl {
public:
    PageControl(HWND parent, RECT bounds, HFONT font);

    HWND handle() const { return tabs_; }
    // Adds a page with its tab caption and returns the page's window.
    HWND addPage(std::string_view caption);
    HWND page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    void select(int index);
    int selected() const;
    // Shows the page whose tab the user picked (on TCN_SELCHANGE).
    void showSelected();
    // Places the control and fits every page to its display area.
    void place(RECT bounds);

private:
    RECT displayArea() const;

    HWND tabs_ = nullptr;
    std::vector<HWND> pages_;
};

} // namespace hexquill::win32
