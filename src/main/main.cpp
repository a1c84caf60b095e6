/*
 * Builds the main window and connects its menu to the conversion engine. The constructor makes the
 * status bar, the menus and the pages with their three text panes, and only then binds the menu
 * items, which must already exist. Each conversion item calls runConversion with one engine
 * function. runConversion lends that function the input, output and hidden panes, the page control
 * and the shared TableStr, then writes the panes back. Form1 and TableStr are globals declared in
 * main.h for other code.
 */
#include "main.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

#include "application.h"
#include "page_control.h"
#include "status_bar.h"
#include "text_pane_edit.h"
#include "window_support.h"

using hexquill::toolkit::PageControl;
using hexquill::toolkit::StatusBar;
using hexquill::toolkit::TextPaneEdit;

TForm1* Form1 = nullptr;
// Every conversion gets it by reference through ConversionPanes, so whatever one conversion leaves
// in it stays until the next one.
std::string TableStr;

namespace {

// The page owns the pane through its Qt parent, so no delete is needed; fillWith does the placing.
TextPaneEdit* createPane(QWidget* page, const QString& name)
{
    auto* pane = new TextPaneEdit(page);
    pane->setObjectName(name);
    hexquill::toolkit::fillWith(page, pane);
    return pane;
}

QAction* createItem(QMenu* menu, const QString& name, const QString& caption, const QIcon& bitmap)
{
    QAction* item = menu->addAction(bitmap, caption);
    item->setObjectName(name);
    return item;
}

// This only creates the menu with parentMenu as its Qt parent; the caller must still add it with
// addMenu.
QMenu* createSubmenu(QWidget* parentMenu, const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, parentMenu);
    menu->setObjectName(name);
    return menu;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Hexquill v.0.2a - by Krelm"));
    setWindowIcon(QIcon(QStringLiteral(":/hexquill/window_icon.png")));
    setFont(hexquill::toolkit::requestedFont(QStringLiteral("MS Sans Serif"), 8, QFont::SansSerif));

    // Order matters: bindHandlers connects the actions that createMenus makes, and would find them
    // still null if it ran earlier.
    createStatusBar();
    createMenus();
    createPages();
    bindHandlers();

    hexquill::toolkit::setOuterBounds(this, QRect(246, 157, 546, 402));
}

TForm1::~TForm1()
{
    // The pointer is checked first, so destroying some other window leaves a Form1 that points
    // elsewhere untouched.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createStatusBar()
{
    StatusBar1 = new StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFont(hexquill::toolkit::ownFont(QApplication::font(StatusBar1)));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSimpleText(QStringLiteral(" TrivoDump to table convertor ..."));
    setStatusBar(StatusBar1);
}

void TForm1::createMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setFont(hexquill::toolkit::ownFont(QApplication::font(MainMenu1)));
    setMenuBar(MainMenu1);

    // Each icon is made once and shared; the table icon serves all four conversion items.
    const QIcon exitBitmap = hexquill::toolkit::transparentBitmap(QStringLiteral(":/hexquill/exit.bmp"));
    const QIcon trivoBitmap = hexquill::toolkit::transparentBitmap(QStringLiteral(":/hexquill/trivo_data_to.bmp"));
    const QIcon tableBitmap = hexquill::toolkit::transparentBitmap(QStringLiteral(":/hexquill/table.bmp"));

    File1 = createSubmenu(MainMenu1, QStringLiteral("File1"), QStringLiteral("File"));
    MainMenu1->addMenu(File1);
    Exit1 = createItem(File1, QStringLiteral("Exit1"), QStringLiteral("&Exit"), exitBitmap);

    Convert1 = createSubmenu(MainMenu1, QStringLiteral("Convert1"), QStringLiteral("Convert"));
    MainMenu1->addMenu(Convert1);
    Trivodatato1 = createSubmenu(Convert1, QStringLiteral("Trivodatato1"), QStringLiteral("Trivo data to ..."));
    Trivodatato1->setIcon(trivoBitmap);
    Convert1->addMenu(Trivodatato1);
    ASM1 = createItem(Trivodatato1, QStringLiteral("ASM1"), QStringLiteral("ASM table"), tableBitmap);
    Ctable1 = createItem(Trivodatato1, QStringLiteral("Ctable1"), QStringLiteral("C++ table"), tableBitmap);
    Delphitable1 = createItem(Trivodatato1, QStringLiteral("Delphitable1"), QStringLiteral("Delphi table"), tableBitmap);
    VBtable1 = createItem(Trivodatato1, QStringLiteral("VBtable1"), QStringLiteral("VB table"), tableBitmap);

    // This runs after both submenus are added, so it sees the bar's File and Convert entries
    // together.
    hexquill::toolkit::applyAutomaticMnemonics(MainMenu1->actions());
}

void TForm1::createPages()
{
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);

    // Pages are added in order, so index 0 is the input page, 1 the output page and 2 the help
    // page; setCurrentIndex(0) below relies on that.
    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("[ Trivo data ]"));
    // The hidden copy of the input lies beneath the input pane; it is never
    // shown and never takes the focus.
    RichEdit3 = createPane(TabSheet1, QStringLiteral("RichEdit3"));
    RichEdit3->setVisible(false);
    RichEdit3->setFocusPolicy(Qt::NoFocus);
    RichEdit3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit3->setPlainText(QStringLiteral("RichEdit3"));
    // RichEdit1 is the input that runConversion passes to every conversion.
    RichEdit1 = createPane(TabSheet1, QStringLiteral("RichEdit1"));

    TabSheet2 = PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("[ Table data ]"));
    RichEdit2 = createPane(TabSheet2, QStringLiteral("RichEdit2"));

    TabSheet3 = PageControl1->addPage(QStringLiteral("TabSheet3"), QStringLiteral("[ Help and contact ]"));

    // Only the visible input and output panes get the fixed-pitch font; the hidden pane keeps the
    // window's font.
    const QFont paneFont = hexquill::toolkit::fixedPitchFont(QStringLiteral("Terminal"), 12);
    RichEdit1->setFont(paneFont);
    RichEdit2->setFont(paneFont);

    PageControl1->setCurrentIndex(0);
}

void TForm1::bindHandlers()
{
    using hexquill::toolkit::bindClick;
    bindClick(Exit1, this, &TForm1::Exit1Click);
    bindClick(ASM1, this, &TForm1::ASM1Click);
    bindClick(Ctable1, this, &TForm1::Ctable1Click);
    bindClick(Delphitable1, this, &TForm1::Delphitable1Click);
    bindClick(VBtable1, this, &TForm1::VBtable1Click);
}

void TForm1::runConversion(void (*convert)(hexquill::ConversionPanes&))
{
    using hexquill::toolkit::PaneTransfer;
    // The engine empties the output and the saved copy before it uses them.
    PaneTransfer input(*RichEdit1);
    PaneTransfer output(*RichEdit2, PaneTransfer::Start::Empty);
    PaneTransfer saved(*RichEdit3, PaneTransfer::Start::Empty);
    hexquill::ConversionPanes panes{input.pane(), output.pane(), saved.pane(), *PageControl1, TableStr};
    // The same lambda runs on success and on failure, so both paths write back the same panes in
    // the same order: output, saved copy, input.
    const auto writeBack = [&] {
        output.writeBack();
        saved.writeBack();
        input.writeBack();
    };
    try {
        convert(panes);
    } catch (...) {
        writeBack();
        throw;
    }
    writeBack();
}

void TForm1::Delphitable1Click(QObject*)
{
    // Each conversion handler differs only in the engine function it passes.
    runConversion(hexquill::delphiTable);
}

void TForm1::VBtable1Click(QObject*)
{
    runConversion(hexquill::vbTable);
}

void TForm1::ASM1Click(QObject*)
{
    runConversion(hexquill::asmTable);
}

void TForm1::Ctable1Click(QObject*)
{
    runConversion(hexquill::cppTable);
}

void TForm1::Exit1Click(QObject*)
{
    hexquill::toolkit::Application::terminate();
}
