#pragma once

#include <optional>
#include <span>
#include <string_view>

// The main window's stored design as plain data: every component with its
// kind, parent, bounds, caption, font, colour and click binding, and the menu
// tree. The Qt window and the Win32 window are both built from it, so the two
// cannot drift apart. Nothing here knows a toolkit.
namespace hexquill::form {

// Left, top, width, height in pixels at 96 pixels per inch, relative to the
// parent's client area (for the window itself: its outer frame on the screen).
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Bounds&) const = default;
};

enum class Kind {
    Form,           // the main window
    StatusBar,      // one simple panel and a size grip
    PageControl,    // tabs on top, one row, text only
    TabSheet,       // a page of the page control
    TextPane,       // an editable multi-line text control
    Picture,        // shows a picture at its natural size
    Label,          // one line of text that sizes itself to its caption
    ManifestMarker, // no object at run time: the program carries the manifest
};

enum class Charset { Default, Ansi, Oem };

// A font as the design names it; height is negative, the character height in
// pixels, as Windows' LOGFONT gives it (-11 is 8 points at 96 pixels per inch).
struct FontDesign {
    std::string_view family;
    int height;
    Charset charset;

    bool operator==(const FontDesign&) const = default;
};

// The window's font: the page tabs and the hidden pane use it.
inline constexpr FontDesign kWindowFont{"MS Sans Serif", -11, Charset::Default};
// The visible panes: the fixed-pitch raster font.
inline constexpr FontDesign kPaneFont{"Terminal", -12, Charset::Oem};
// The help page's labels.
inline constexpr FontDesign kLabelFont{"Verdana", -11, Charset::Ansi};

enum class FontRole {
    Window,    // kWindowFont, inherited from the window
    Pane,      // kPaneFont
    Label,     // kLabelFont
    StatusBar, // the desktop's status-bar font
};

enum class Colour {
    WindowText, // the desktop's window-text colour
    ButtonFace, // the desktop's button-face colour
    Navy,       // 0x000080
};

struct Rgb {
    unsigned char red;
    unsigned char green;
    unsigned char blue;

    bool operator==(const Rgb&) const = default;
};

// The colour's red, green and blue; none for a colour the desktop chooses.
std::optional<Rgb> fixedColour(Colour colour);

enum class Cursor { Default, HandPoint };

// Pictures supplied with the program; each window maps them to its resources.
enum class Picture {
    None,
    WindowIcon,     // 16 x 16, a white arrow down on a green rounded square
    MainIcon,       // 32 x 32, 16 colours: the application icon and the emblem
    ExitBitmap,     // 16 x 16 menu bitmaps: their bottom-left colour is transparent
    TrivoBitmap,
    TableBitmap,
    HelpCopyJpeg,   // 364 x 147, progressive: copy the lines in the debugger
    HelpPasteJpeg,  // 364 x 147, progressive: paste them into the input page
};

// The window's event handlers, bound by name.
enum class Handler {
    None,
    Delphitable1Click,
    VBtable1Click,
    ASM1Click,
    Ctable1Click,
    Exit1Click,
    Label4Click,
    Label5Click,
    AnyDumpClick,      // every item of "Any dump to ...": the item's writer says which table
    TableOptionsClick,
    OpenDumpClick,
    SaveBytesClick,
};

struct ComponentDesign {
    std::string_view name{};
    Kind kind = Kind::Form;
    std::string_view parent{}; // empty for the window
    Bounds bounds{};
    // The window's and pages' captions, a label's caption, the status bar's
    // simple text, a pane's initial content.
    std::string_view text{};
    FontRole font = FontRole::Window;
    Colour colour = Colour::WindowText;
    Cursor cursor = Cursor::Default;
    Picture picture = Picture::None;
    Handler onClick = Handler::None;
    bool visible = true;
    bool alignClient = false; // fills the parent's client area and follows its size
    int tabOrder = -1;        // -1: takes no part in the tab order
};

struct MenuItemDesign {
    std::string_view name;
    std::string_view caption; // "&" marks a mnemonic of the item's own
    std::string_view parent;  // kMainMenuName for the menu bar
    Picture bitmap = Picture::None;
    Handler onClick = Handler::None;
    std::string_view writer{}; // for Handler::AnyDumpClick: the byte writer's --to name
};

inline constexpr std::string_view kFormName = "Form1";
inline constexpr std::string_view kMainMenuName = "MainMenu1";

// The page control's pages by index; a conversion brings the output page to
// the front.
inline constexpr int kInputPage = 0;
inline constexpr int kOutputPage = 1;
inline constexpr int kHelpPage = 2;

// The window's client area and each page's client area at the design size.
inline constexpr Bounds kClientArea{0, 0, 538, 348};
inline constexpr Bounds kPageClientArea{0, 0, 530, 301};

// Every component, in the order the window creates them: a parent before its
// children, and on the input page the hidden pane before the input pane,
// which therefore lies above it.
std::span<const ComponentDesign> components();

// The menu tree, each item after its parent and siblings in menu order.
// "Any dump to ..." holds an item for each byte writer that writes text (all
// but the raw bytes), captioned as the writer's caption.
std::span<const MenuItemDesign> menuItems();

// The component or menu item of that name; throws std::out_of_range when the
// design has none.
const ComponentDesign& component(std::string_view name);
const MenuItemDesign& menuItem(std::string_view name);

// The help page's links: what the label shows and what the shell opens.
struct LinkDesign {
    std::string_view label;
    std::string_view caption;
    std::string_view target;
};
const LinkDesign& webLink();
const LinkDesign& mailLink();

// The text of the name-and-version label, "Hexquill v.<version>".
std::string_view productCaption();

} // namespace hexquill::form
