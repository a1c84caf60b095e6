#include "win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "form/tab_chain.h"
#include "win32/design_fonts.h"
#include "win32/desktop_calls.h"
#include "win32/file_dialogs.h"
#include "win32/handler_guard.h"
#include "win32/label_control.h"
#include "win32/picture_control.h"
#include "win32/picture_resources.h"
#include "win32/table_options_dialog.h"
#include "win32/wic_jpeg.h"
#include "win32/wide_text.h"

TForm1* Form1 = nullptr;

namespace {

using hexquill::form::ComponentDesign;
using hexquill::form::Handler;
using hexquill::form::Kind;
using hexquill::form::PaneId;
namespace form = hexquill::form;
namespace win32 = hexquill::win32;

constexpr wchar_t kFormClass[] = L"TForm1";
constexpr int kStatusBarHeight = 19;

RECT rectOf(const form::Bounds& bounds)
{
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

COLORREF colourOf(form::Colour colour)
{
    if (const std::optional<form::Rgb> rgb = form::fixedColour(colour))
        return RGB(rgb->red, rgb->green, rgb->blue);
    return GetSysColor(colour == form::Colour::ButtonFace ? COLOR_BTNFACE : COLOR_WINDOWTEXT);
}

std::string_view paneName(PaneId pane)
{
    switch (pane) {
    case PaneId::Input: return "RichEdit1";
    case PaneId::Output: return "RichEdit2";
    case PaneId::Saved: return "RichEdit3";
    }
    return {};
}

void registerFormClass(HINSTANCE instance, WNDPROC proc)
{
    static const ATOM atom = [&] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kFormClass;
        return RegisterClassExW(&wc);
    }();
    (void)atom;
}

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

TForm1::TForm1(HINSTANCE instance, Options options)
    : FormHandlers(options.settingsFile), instance_(instance), options_(options)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    registerFormClass(instance, windowProc);

    windowFont_ = win32::createFont(form::kWindowFont);
    paneFont_ = win32::createFont(form::kPaneFont);
    labelFont_ = win32::createFont(form::kLabelFont);
    menu_ = std::make_unique<win32::DesignMenu>(instance, form::menuItems());

    const ComponentDesign& design = form::component(form::kFormName);
    const std::wstring caption = win32::toWide(design.text);
    hwnd_ = CreateWindowExW(0, kFormClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            std::max(design.bounds.left, 0), std::max(design.bounds.top, 0), design.bounds.width,
                            design.bounds.height, nullptr, menu_->bar(), instance, this);
    if (!hwnd_)
        throw std::runtime_error("the main window could not be created");
    controls_[design.name] = hwnd_;
    windowIcon_ = static_cast<HICON>(LoadImageW(instance, win32::resourceName(design.picture).c_str(), IMAGE_ICON,
                                                16, 16, LR_SHARED));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowIcon_));
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon_));
    createComponents();
    layout();
    if (!Form1)
        Form1 = this;
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    DeleteObject(windowFont_);
    DeleteObject(paneFont_);
    DeleteObject(labelFont_);
}

void TForm1::createComponents()
{
    for (const ComponentDesign& design : form::components()) {
        if (design.kind != Kind::Form)
            createComponent(design);
    }
    SendMessageW(control("RichEdit1"), EM_SETSEL, 0, 0);
}

void TForm1::createComponent(const ComponentDesign& design)
{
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
        created = pages_->addPage(design.text);
        break;
    case Kind::TextPane: {
        // The visible panes have their own font and a vertical bar; the hidden
        // copy of the input has the window's font and no bars.
        const bool ownFont = design.font == form::FontRole::Pane;
        const win32::RichPane::Settings settings{design.visible, ownFont, ownFont ? paneFont_ : windowFont_,
                                                 options_.paneCapacity};
        auto pane = std::make_unique<win32::RichPane>(parent, bounds, settings);
        pane->setText(design.text);
        if (design.name == paneName(PaneId::Input))
            pane->onPasted([this] { inputPasted(); });
        created = pane->handle();
        panes_[design.name] = std::move(pane);
        break;
    }
    case Kind::Picture: {
        win32::Picture picture;
        const std::wstring resource = win32::resourceName(design.picture);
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
            style.onClick = [this, handler, name = design.name] {
                dispatch(handler, control(name));
            };
        }
        const std::wstring caption = win32::toWide(design.text);
        created = win32::createLabel(parent, {bounds.left, bounds.top}, caption.c_str(), std::move(style));
        break;
    }
    }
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
    pages_->place({0, 0, width, statusTop});
    for (const ComponentDesign& design : form::components()) {
        if (!design.alignClient || design.kind == Kind::PageControl)
            continue;
        RECT area;
        GetClientRect(control(design.parent), &area);
        MoveWindow(control(design.name), 0, 0, area.right, area.bottom, TRUE);
    }
}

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
    // The focus was on a page that is hidden now: it goes to the first
    // control of the page shown, else to the page control.
    const std::vector<HWND> stops = tabStops();
    const auto onPage = std::find_if(stops.begin(), stops.end(),
                                     [&](HWND stop) { return stop != pages_->handle(); });
    SetFocus(onPage != stops.end() ? *onPage : pages_->handle());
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
    const std::vector<HWND> stops = tabStops();
    const auto onPage = std::find_if(stops.begin(), stops.end(), [&](HWND stop) { return stop != pages_->handle(); });
    if (onPage != stops.end())
        SetFocus(*onPage);
    else if (pages_)
        SetFocus(pages_->handle());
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

std::string TForm1::paneText(PaneId id) const
{
    return pane(id).text();
}

void TForm1::setPaneText(PaneId id, std::string_view text)
{
    pane(id).setText(text);
}

std::size_t TForm1::paneCapacity(PaneId id) const
{
    return pane(id).capacity();
}

void TForm1::selectPage(int index)
{
    pages_->select(index);
    keepFocusOnShownControl();
}

void TForm1::openInShell(std::string_view target)
{
    const std::string file(target);
    win32::desktopCalls().shellExecute(nullptr, "open", file.c_str(), "", "", SW_SHOWNORMAL);
}

void TForm1::closeApplication()
{
    PostQuitMessage(0);
}

void TForm1::setStatusText(std::string_view text)
{
    const std::wstring wide = win32::toWide(text);
    SendMessageW(statusBar_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::optional<std::filesystem::path> TForm1::askDumpToOpen()
{
    return win32::askDumpToOpen(hwnd_);
}

std::optional<std::filesystem::path> TForm1::askFileForBytes()
{
    return win32::askFileForBytes(hwnd_);
}

std::optional<hexquill::options::TableOptions> TForm1::askTableOptions(const hexquill::options::OptionTexts& texts)
{
    win32::TableOptionsDialog dialog(texts);
    if (!dialog.run(hwnd_))
        return std::nullopt;
    return dialog.options();
}

int TForm1::selectedPage() const
{
    return pages_->selected();
}

LRESULT CALLBACK TForm1::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (!self->hwnd_)
        self->hwnd_ = hwnd;
    return self->handle(hwnd, message, wParam, lParam);
}

LRESULT TForm1::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) {
            if (const form::MenuItemDesign* item = menu_->itemOf(LOWORD(wParam))) {
                dispatch(item->onClick, const_cast<form::MenuItemDesign*>(item));
                return 0;
            }
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (pages_ && header->hwndFrom == pages_->handle() && header->code == TCN_SELCHANGE) {
            pages_->showSelected();
            keepFocusOnShownControl();
            return 0;
        }
        break;
    }
    case WM_MEASUREITEM:
        if (win32::DesignMenu::measureBitmap(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_DRAWITEM:
        if (win32::DesignMenu::drawBitmap(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_SIZE:
        layout();
        return 0;
    case WM_ACTIVATE:
        // As a dialog box does: the control that had the focus when another
        // window (a message box, a file dialog) took it gets it back.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focusWhenInactive_ = nameOfControl(GetFocus());
        } else if (!HIWORD(wParam) && !focusWhenInactive_.empty()) {
            focusByName(focusWhenInactive_);
            return 0;
        }
        break;
    case WM_DESTROY:
        hwnd_ = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int runMessageLoop(TForm1& form)
{
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            return 1;
        if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
            GetKeyState(VK_MENU) >= 0 && IsChild(form.handle(), message.hwnd)) {
            form.focusNext(GetKeyState(VK_SHIFT) < 0);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
