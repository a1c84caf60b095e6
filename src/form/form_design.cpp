#include "form/form_design.h"

#include <hexquill_version.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/writers/byte_writers.h"

namespace hexquill::form {

namespace {

constexpr std::string_view kVersion = HEXQUILL_VERSION;

// The author's web site, shown with "www." in front and opened over http,
// and e-mail address.
constexpr std::string_view kWebHost = "krelm.example.org";
constexpr std::string_view kMailAddress = "krelm@example.org";

struct Texts {
    std::string product = std::string("Hexquill v.").append(kVersion);
    std::string windowCaption = product + " - by Krelm";
    std::string webCaption = std::string("www.").append(kWebHost);
    std::string webTarget = std::string("http://").append(kWebHost);
    std::string mailTarget = std::string("mailto:").append(kMailAddress);
};

const Texts& texts()
{
    static const Texts instance;
    return instance;
}

std::vector<ComponentDesign> makeComponents()
{
    const Texts& t = texts();
    constexpr Bounds kPage = kPageClientArea;
    return {
        {.name = kFormName, .kind = Kind::Form, .bounds = {246, 157, 546, 402}, .text = t.windowCaption,
         .colour = Colour::ButtonFace, .picture = Picture::WindowIcon},
        {.name = "StatusBar1", .kind = Kind::StatusBar, .parent = kFormName, .bounds = {0, 329, 538, 19},
         .text = " TrivoDump to table convertor ...", .font = FontRole::StatusBar},
        {.name = "PageControl1", .kind = Kind::PageControl, .parent = kFormName, .bounds = {0, 0, 538, 329},
         .alignClient = true, .tabOrder = 1},
        {.name = "TabSheet1", .kind = Kind::TabSheet, .parent = "PageControl1", .bounds = kPage,
         .text = "[ Trivo data ]"},
        {.name = "RichEdit3", .kind = Kind::TextPane, .parent = "TabSheet1", .bounds = kPage, .text = "RichEdit3",
         .visible = false, .alignClient = true, .tabOrder = 1},
        {.name = "RichEdit1", .kind = Kind::TextPane, .parent = "TabSheet1", .bounds = kPage, .font = FontRole::Pane,
         .alignClient = true, .tabOrder = 0},
        {.name = "TabSheet2", .kind = Kind::TabSheet, .parent = "PageControl1", .bounds = kPage,
         .text = "[ Table data ]"},
        {.name = "RichEdit2", .kind = Kind::TextPane, .parent = "TabSheet2", .bounds = kPage, .font = FontRole::Pane,
         .alignClient = true, .tabOrder = 0},
        {.name = "TabSheet3", .kind = Kind::TabSheet, .parent = "PageControl1", .bounds = kPage,
         .text = "[ Help and contact ]"},
        {.name = "Image1", .kind = Kind::Picture, .parent = "TabSheet3", .bounds = {168, 0, 364, 147},
         .picture = Picture::HelpCopyJpeg},
        {.name = "Image2", .kind = Kind::Picture, .parent = "TabSheet3", .bounds = {168, 152, 364, 147},
         .picture = Picture::HelpPasteJpeg},
        {.name = "Image3", .kind = Kind::Picture, .parent = "TabSheet3", .bounds = {8, 16, 32, 32},
         .picture = Picture::MainIcon},
        {.name = "Label1", .kind = Kind::Label, .parent = "TabSheet3", .bounds = {48, 16, 0, 13}, .text = t.product,
         .font = FontRole::Label},
        {.name = "Label2", .kind = Kind::Label, .parent = "TabSheet3", .bounds = {48, 32, 0, 13}, .text = "by Krelm",
         .font = FontRole::Label},
        {.name = "Label3", .kind = Kind::Label, .parent = "TabSheet3", .bounds = {8, 72, 0, 13},
         .text = "Horass me at:", .font = FontRole::Label},
        {.name = "Label4", .kind = Kind::Label, .parent = "TabSheet3", .bounds = {8, 88, 0, 13},
         .text = t.webCaption, .font = FontRole::Label, .colour = Colour::Navy, .cursor = Cursor::HandPoint,
         .onClick = Handler::Label4Click},
        {.name = "Label5", .kind = Kind::Label, .parent = "TabSheet3", .bounds = {8, 104, 0, 13},
         .text = kMailAddress, .font = FontRole::Label, .colour = Colour::Navy, .cursor = Cursor::HandPoint,
         .onClick = Handler::Label5Click},
        {.name = "XPManifest1", .kind = Kind::ManifestMarker, .parent = kFormName},
    };
}

// The writer whose output is raw bytes, which "Save bytes as..." writes.
constexpr std::string_view kRawBytesWriter = "bin";

std::vector<MenuItemDesign> makeMenuItems()
{
    std::vector<MenuItemDesign> items{
        {"File1", "File", kMainMenuName},
        {"Opendump1", "Open dump...", "File1", Picture::None, Handler::OpenDumpClick},
        {"Savebytesas1", "Save bytes as...", "File1", Picture::None, Handler::SaveBytesClick},
        {"Exit1", "&Exit", "File1", Picture::ExitBitmap, Handler::Exit1Click},
        {"Convert1", "Convert", kMainMenuName},
        {"Trivodatato1", "Trivo data to ...", "Convert1", Picture::TrivoBitmap},
        {"ASM1", "ASM table", "Trivodatato1", Picture::TableBitmap, Handler::ASM1Click},
        {"Ctable1", "C++ table", "Trivodatato1", Picture::TableBitmap, Handler::Ctable1Click},
        {"Delphitable1", "Delphi table", "Trivodatato1", Picture::TableBitmap, Handler::Delphitable1Click},
        {"VBtable1", "VB table", "Trivodatato1", Picture::TableBitmap, Handler::VBtable1Click},
        {"Anydumpto1", "Any dump to ...", "Convert1", Picture::TrivoBitmap},
    };
    // The items' names live as long as the menu: one string per writer.
    static std::vector<std::string> names;
    const std::span<const ByteWriterInfo> writers = byteWriters();
    names.reserve(writers.size());
    for (const ByteWriterInfo& writer : writers) {
        if (writer.name == kRawBytesWriter)
            continue;
        names.push_back("Anydump_" + std::string(writer.name));
        items.push_back({names.back(), writer.caption, "Anydumpto1", Picture::TableBitmap, Handler::AnyDumpClick,
                         writer.name});
    }
    items.push_back({"Tableoptions1", "Table &options...", "Convert1", Picture::None, Handler::TableOptionsClick});
    return items;
}

template <class Item>
const Item& findByName(std::span<const Item> items, std::string_view name)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.name == name; });
    if (found == items.end())
        throw std::out_of_range("no component named " + std::string(name));
    return *found;
}

} // namespace

std::optional<Rgb> fixedColour(Colour colour)
{
    switch (colour) {
    case Colour::WindowText:
    case Colour::ButtonFace: return std::nullopt;
    case Colour::Navy: return Rgb{0x00, 0x00, 0x80};
    }
    return std::nullopt;
}

std::span<const ComponentDesign> components()
{
    static const std::vector<ComponentDesign> all = makeComponents();
    return all;
}

std::span<const MenuItemDesign> menuItems()
{
    static const std::vector<MenuItemDesign> items = makeMenuItems();
    return items;
}

const ComponentDesign& component(std::string_view name)
{
    return findByName(components(), name);
}

const MenuItemDesign& menuItem(std::string_view name)
{
    return findByName(menuItems(), name);
}

const LinkDesign& webLink()
{
    static const LinkDesign link{"Label4", texts().webCaption, texts().webTarget};
    return link;
}

const LinkDesign& mailLink()
{
    static const LinkDesign link{"Label5", kMailAddress, texts().mailTarget};
    return link;
}

std::string_view productCaption()
{
    return texts().product;
}

} // namespace hexquill::form
