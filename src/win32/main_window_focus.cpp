#include "win32/main_window.h"

#include <algorithm>

#include "form/tab_chain.h"
#include "win32/handler_guard.h"

namespace {

using hexquill::form::ComponentDesign;
using hexquill::form::Handler;
namespace form = hexquill::form;
namespace win32 = hexquill::win32;

// Whether the window and its parents up to the top-level window are shown;
// unlike IsWindowVisible, it does not ask whether the top-level one is.
bool hasVisibleStyle(HWND hwnd)
{
    for (; hwnd && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD); hwnd = GetParent(hwnd)) {
        if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE))
            return false;
    }
    return true;
}

} // namespace

void TForm1::show(int showCommand)
{
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    SetFocus(control("RichEdit1"));
}

std::vector<HWND> TForm1::tabStops() const
{
    std::vector<HWND> stops;
    for (const ComponentDesign* design : form::tabChain()) {
        const HWND hwnd = control(design->name);
        if (hwnd && hasVisibleStyle(hwnd))
            stops.push_back(hwnd);
    }
    return stops;
}

void TForm1::focusNext(bool backwards)
{
    const std::vector<HWND> stops = tabStops();
    if (stops.empty())
        return;
    const auto current = std::find(stops.begin(), stops.end(), GetFocus());
    std::size_t next = 0;
    if (current != stops.end()) {
        const std::size_t at = static_cast<std::size_t>(current - stops.begin());
        next = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    }
    SetFocus(stops[next]);
}

void TForm1::keepFocusOnShownControl()
{
    const HWND focus = GetFocus();
    if (!focus || !IsChild(hwnd_, focus) || hasVisibleStyle(focus))
        return;
    // The focus was on a page that is hidden now.
    focusShownPage();
}

void TForm1::focusShownPage()
{
    const HWND pageControl = pages_ ? pages_->handle() : nullptr;
    const std::vector<HWND> stops = tabStops();
    const auto onPage = std::find_if(stops.begin(), stops.end(), [&](HWND stop) { return stop != pageControl; });
    if (onPage != stops.end())
        SetFocus(*onPage);
    else if (pageControl)
        SetFocus(pageControl);
}

std::string_view TForm1::nameOfControl(HWND hwnd) const
{
    if (!hwnd)
        return {};
    for (const auto& [name, pane] : panes_)
        if (pane->handle() == hwnd || pane->longTextBar() == hwnd)
            return name;
    for (const auto& [name, control] : controls_)
        if (control == hwnd && control != hwnd_)
            return name;
    return {};
}

void TForm1::focusByName(std::string_view name)
{
    const HWND target = name.empty() ? nullptr : control(name);
    if (target && IsChild(hwnd_, target) && hasVisibleStyle(target)) {
        SetFocus(target);
        return;
    }
    focusShownPage();
}

void TForm1::dispatch(Handler handler, void* Sender)
{
    const std::string_view focus = nameOfControl(GetFocus());
    win32::runGuarded(hwnd_, [&] { runHandler(handler, Sender); });
    // A dialog or the error box leaves the focus on the window itself when it
    // closes, and the pane that had it may have a new control by then: the
    // pane's current control gets it back.
    const HWND now = GetFocus();
    if (hwnd_ && (!now || !IsChild(hwnd_, now)) && !focus.empty())
        focusByName(focus);
}
