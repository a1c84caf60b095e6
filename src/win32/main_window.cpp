/*
 * Builds and runs the main window. The constructor creates the fonts, the design's menu and the
 * top-level window, then its child components and their layout, and makes itself Form1 if none is
 * set. windowProc finds the object through the window's user data, stored at WM_NCCREATE, and
 * passes messages to handle. handle turns menu commands into design handlers, follows tab changes,
 * lays out on resize and gives the focus back by name on reactivation. runMessageLoop pumps the
 * thread's messages and takes plain Tab and Shift+Tab inside the window to move the focus itself.
 */
#include "win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "win32/design_fonts.h"
#include "win32/desktop_calls.h"
#include "win32/file_dialogs.h"
#include "win32/picture_resources.h"
#include "win32/table_options_dialog.h"
#include "win32/wide_text.h"
#include "win32/window_class.h"

// Points at the first TForm1 constructed that is still alive; a later form leaves it alone, and
// only that form's destructor clears it.
TForm1* Form1 = nullptr;

namespace {

using hexquill::form::ComponentDesign;
using hexquill::form::PaneId;
namespace form = hexquill::form;
namespace win32 = hexquill::win32;

constexpr wchar_t kFormClass[] = L"TForm1";

} // namespace

TForm1::TForm1(HINSTANCE instance, Options options)
    : FormHandlers(options.settingsFile), instance_(instance), options_(options)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    // The function-local static registers the class once per process, on the first construction;
    // later forms reuse the class.
    static const ATOM formClass = win32::registerChildClass(kFormClass, windowProc);
    (void)formClass;

    windowFont_ = win32::createFont(form::kWindowFont);
    paneFont_ = win32::createFont(form::kPaneFont);
    labelFont_ = win32::createFont(form::kLabelFont);
    menu_ = std::make_unique<win32::DesignMenu>(instance, form::menuItems());

    const ComponentDesign& design = form::component(form::kFormName);
    const std::wstring caption = win32::toWide(design.text);
    // Passing this lets windowProc store the object at WM_NCCREATE, so handle can already run
    // during creation; layout returns early then, as no status bar or pages exist yet. Negative
    // design positions become 0.
    hwnd_ = CreateWindowExW(0, kFormClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            std::max(design.bounds.left, 0), std::max(design.bounds.top, 0), design.bounds.width,
                            design.bounds.height, nullptr, menu_->bar(), instance, this);
    if (!hwnd_)
        throw std::runtime_error("the main window could not be created");
    controls_[design.name] = hwnd_;
    // The icon is loaded as shared, so the destructor does not destroy it; the one 16 by 16 image
    // serves as both small and big icon.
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
        // With the user data cleared, windowProc finds no object and WM_DESTROY and later messages
        // go to DefWindowProcW, never to a half-destroyed form.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    // The fonts go only after the window and its children are destroyed, so no control still draws
    // with them.
    DeleteObject(windowFont_);
    DeleteObject(paneFont_);
    DeleteObject(labelFont_);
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
    // Without this the focus could stay on a control that the page change has just hidden.
    keepFocusOnShownControl();
}

void TForm1::openInShell(std::string_view target)
{
    const std::string file(target);
    win32::desktopCalls().shellExecute(nullptr, "open", file.c_str(), "", "", SW_SHOWNORMAL);
}

void TForm1::closeApplication()
{
    // Only posts the quit: the message loop ends and the window itself is destroyed later by the
    // destructor.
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

// Messages before WM_NCCREATE, and any after the destructor clears the user data, find no object
// and get the default handling.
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
        // A zero lParam with a zero notification code marks a menu choice, not a control
        // notification or an accelerator; identifiers the menu does not know get the default
        // handling.
        if (lParam == 0 && HIWORD(wParam) == 0) {
            if (const form::MenuItemDesign* item = menu_->itemOf(LOWORD(wParam))) {
                // The handler takes its sender as void*, hence the cast away from const.
                dispatch(item->onClick, const_cast<form::MenuItemDesign*>(item));
                return 0;
            }
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // The check on pages_ covers notifications that arrive while the components are still
        // being created.
        if (pages_ && header->hwndFrom == pages_->handle() && header->code == TCN_SELCHANGE) {
            pages_->showSelected();
            keepFocusOnShownControl();
            return 0;
        }
        break;
    }
    case WM_MEASUREITEM:
        // Measuring and drawing serve the menu's bitmaps; anything the menu does not handle gets
        // the default handling.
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
            // Kept as a name, since a pane's control may be replaced while the other window is
            // active.
            focusWhenInactive_ = nameOfControl(GetFocus());
        } else if (!HIWORD(wParam) && !focusWhenInactive_.empty()) {
            focusByName(focusWhenInactive_);
            return 0;
        }
        break;
    case WM_DESTROY:
        // Cleared so the destructor does not destroy the window a second time.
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
        // GetMessageW gives -1 on failure; the loop ends with exit code 1.
        if (got == -1)
            return 1;
        // A negative key state means the key is down: only Tab without Ctrl or Alt, aimed at a
        // child of the form, is taken. It is neither translated nor dispatched, so the controls
        // never see it.
        if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
            GetKeyState(VK_MENU) >= 0 && IsChild(form.handle(), message.hwnd)) {
            form.focusNext(GetKeyState(VK_SHIFT) < 0);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The wParam of WM_QUIT is the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}
