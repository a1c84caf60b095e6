/*
 * Creates and places the child windows from the stored design. createComponents walks the design's
 * components in order and createComponent builds each kind, finding its parent by name among the
 * windows already made, so a parent must come before its children. Each window is recorded by
 * design name in controls_; panes are also kept in panes_, which control consults first. layout
 * puts the status bar at the bottom of the client area, gives the rest to the page control and
 * stretches each client-aligned component over its parent.
 */
#include "win32/main_window.h"

#include <commctrl.h>

#include <optional>
#include <stdexcept>

#include "win32/label_control.h"
#include "win32/picture_control.h"
#include "win32/picture_resources.h"
#include "win32/wic_jpeg.h"
#include "win32/wide_text.h"

namespace {

using hexquill::form::ComponentDesign;
using hexquill::form::Handler;
using hexquill::form::Kind;
using hexquill::form::PaneId;
namespace form = hexquill::form;
namespace win32 = hexquill::win32;

// Fixed pixel height that layout gives the status bar, whatever the design's bounds say.
constexpr int kStatusBarHeight = 19;

// Design bounds are a corner and a size, a RECT wants edges: left 10 and width 30 give right 40.
RECT rectOf(const form::Bounds& bounds)
{
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

COLORREF colourOf(form::Colour colour)
{
    if (const std::optional<form::Rgb> rgb = form::fixedColour(colour))
        return RGB(rgb->red, rgb->green, rgb->blue);
    // A colour with no fixed RGB comes from the system: ButtonFace gives the button face colour,
    // any other the window text colour.
    return GetSysColor(colour == form::Colour::ButtonFace ? COLOR_BTNFACE : COLOR_WINDOWTEXT);
}

// These must match the design's names for pane to find its pane; panes_.at throws
// std::out_of_range for a name it does not hold.
std::string_view paneName(PaneId pane)
{
    switch (pane) {
    case PaneId::Input: return "RichEdit1";
    case PaneId::Output: return "RichEdit2";
    case PaneId::Saved: return "RichEdit3";
    }
    return {};
}

} // namespace

void TForm1::createComponents()
{
    for (const ComponentDesign& design : form::components()) {
        if (design.kind != Kind::Form)
            createComponent(design);
    }
    // Puts the input pane's caret at its start once every text is set.
    SendMessageW(control("RichEdit1"), EM_SETSEL, 0, 0);
}

void TForm1::createComponent(const ComponentDesign& design)
{
    // The form's own window is recorded in controls_ before createComponents runs, so components
    // can name it as their parent; an unknown name yields a null parent.
    const HWND parent = design.parent.empty() ? nullptr : control(design.parent);
    const RECT bounds = rectOf(design.bounds);
    HWND created = nullptr;
    switch (design.kind) {
    case Kind::Form:
    case Kind::ManifestMarker: // the manifest is a resource: no window
        return;
    case Kind::StatusBar: {
        created = CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                                  WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE,
                                  bounds.left, bounds.top, design.bounds.width, design.bounds.height, parent, nullptr,
                                  instance_, nullptr);
        // Simple mode shows one part, the one setStatusText writes through SB_SIMPLEID.
        SendMessageW(created, SB_SIMPLE, TRUE, 0);
        const std::wstring text = win32::toWide(design.text);
        SendMessageW(created, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
        statusBar_ = created;
        break;
    }
    case Kind::PageControl:
        pages_ = std::make_unique<win32::PageControl>(parent, bounds, windowFont_);
        created = pages_->handle();
        break;
    case Kind::TabSheet:
        // Relies on the page control coming before its sheets in the design's order.
        created = pages_->addPage(design.text);
        break;
    case Kind::TextPane: {
        // The visible panes have their own font and a vertical bar; the hidden
        // copy of the input has the window's font and no bars.
        const bool ownFont = design.font == form::FontRole::Pane;
        // Only panes with the pane font get their own font and bars; the capacity is the same for
        // every pane.
        const win32::RichPane::Settings settings{design.visible, ownFont, ownFont ? paneFont_ : windowFont_,
                                                 options_.paneCapacity};
        auto pane = std::make_unique<win32::RichPane>(parent, bounds, settings);
        pane->setText(design.text);
        // Only the input pane reports pastes to the handlers.
        if (design.name == paneName(PaneId::Input))
            pane->onPasted([this] { inputPasted(); });
        created = pane->handle();
        panes_[design.name] = std::move(pane);
        break;
    }
    case Kind::Picture: {
        win32::Picture picture;
        const std::wstring resource = win32::resourceName(design.picture);
        // Icons are loaded shared at 32 by 32; any other picture is JPEG bytes from the resources,
        // decoded.
        if (win32::isIcon(design.picture))
            picture.icon = static_cast<HICON>(LoadImageW(instance_, resource.c_str(), IMAGE_ICON, 32, 32, LR_SHARED));
        else
            picture.bitmap = win32::decodeJpeg(win32::resourceBytes(instance_, resource.c_str()));
        created = win32::createPictureControl(parent, bounds, picture);
        break;
    }
    case Kind::Label: {
        win32::LabelStyle style;
        style.font = labelFont_;
        style.colour = colourOf(design.colour);
        if (design.cursor == form::Cursor::HandPoint)
            style.cursor = LoadCursorW(nullptr, IDC_HAND);
        if (design.onClick != Handler::None) {
            const Handler handler = design.onClick;
            // The control is looked up at click time, so the sender is the label's current window;
            // handler and name are copied into the closure.
            style.onClick = [this, handler, name = design.name] {
                dispatch(handler, control(name));
            };
        }
        const std::wstring caption = win32::toWide(design.text);
        created = win32::createLabel(parent, {bounds.left, bounds.top}, caption.c_str(), std::move(style));
        break;
    }
    }
    // Any kind whose window could not be made stops construction with the component's name.
    if (!created)
        throw std::runtime_error("the window could not create " + std::string(design.name));
    // Each component lies above the siblings created before it.
    SetWindowPos(created, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    controls_[design.name] = created;
}

HWND TForm1::control(std::string_view name) const
{
    // A pane's control is replaced along with its text.
    if (const auto pane = panes_.find(name); pane != panes_.end())
        return pane->second->handle();
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

hexquill::win32::RichPane& TForm1::pane(PaneId pane) const
{
    return *panes_.at(paneName(pane));
}

void TForm1::layout()
{
    if (!statusBar_ || !pages_)
        return;
    RECT client;
    GetClientRect(hwnd_, &client);
    const int width = client.right;
    const int statusTop = std::max(0, static_cast<int>(client.bottom) - kStatusBarHeight);
    MoveWindow(statusBar_, 0, statusTop, width, kStatusBarHeight, TRUE);
    // The page control gets all the client area above the status bar.
    pages_->place({0, 0, width, statusTop});
    for (const ComponentDesign& design : form::components()) {
        // The page control is skipped here, as it was placed just above.
        if (!design.alignClient || design.kind == Kind::PageControl)
            continue;
        RECT area;
        GetClientRect(control(design.parent), &area);
        // Stretches the component over its parent's client area, read after the parent itself was
        // placed.
        MoveWindow(control(design.name), 0, 0, area.right, area.bottom, TRUE);
    }
}
