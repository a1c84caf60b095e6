#include "main.h"

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QLatin1String>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

#include "application.h"
#include "click_label.h"
#include "page_control.h"
#include "picture_box.h"
#include "shell.h"
#include "status_bar.h"
#include "text_pane_edit.h"
#include "window_support.h"

using hexquill::toolkit::ClickLabel;
using hexquill::toolkit::PageControl;
using hexquill::toolkit::PictureBox;
using hexquill::toolkit::StatusBar;
using hexquill::toolkit::TextPaneEdit;

TForm1* Form1 = nullptr;
std::string TableStr;

namespace {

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

QMenu* createSubmenu(QWidget* parentMenu, const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, parentMenu);
    menu->setObjectName(name);
    return menu;
}

// The help page's links, fixed in the design: the author's web site, shown
// with "www." in front and opened over http, and e-mail address.
constexpr QLatin1String kWebHost("krelm.example.org");
constexpr QLatin1String kMailAddress("krelm@example.org");

QString webTarget()
{
    return QLatin1String("http://") + kWebHost;
}

QString mailTarget()
{
    return QLatin1String("mailto:") + kMailAddress;
}

// A picture at bounds; it takes its picture's size once that is loaded.
PictureBox* createPicture(QWidget* page, const QString& name, const QRect& bounds)
{
    auto* picture = new PictureBox(page);
    picture->setObjectName(name);
    picture->setGeometry(bounds);
    return picture;
}

// A one-line label whose top-left corner is at topLeft and whose size
// follows its caption.
template <class Label>
Label* createLabel(QWidget* page, const QString& name, QPoint topLeft, const QString& caption, const QFont& font)
{
    auto* label = new Label(page);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(caption);
    label->move(topLeft);
    label->adjustSize();
    return label;
}

// Navy, not underlined, with a hand pointer.
void styleAsLink(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Hexquill v.0.2a - by Krelm"));
    setWindowIcon(QIcon(QStringLiteral(":/hexquill/window_icon.png")));
    setFont(hexquill::toolkit::requestedFont(QStringLiteral("MS Sans Serif"), 8, QFont::SansSerif));

    createStatusBar();
    createMenus();
    createPages();
    bindHandlers();

    hexquill::toolkit::setOuterBounds(this, QRect(246, 157, 546, 402));
}

TForm1::~TForm1()
{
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

    hexquill::toolkit::applyAutomaticMnemonics(MainMenu1->actions());
}

void TForm1::createPages()
{
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);

    TabSheet1 = PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("[ Trivo data ]"));
    // The hidden copy of the input lies beneath the input pane; it is never
    // shown and never takes the focus.
    RichEdit3 = createPane(TabSheet1, QStringLiteral("RichEdit3"));
    RichEdit3->setVisible(false);
    RichEdit3->setFocusPolicy(Qt::NoFocus);
    RichEdit3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit3->setPlainText(QStringLiteral("RichEdit3"));
    RichEdit1 = createPane(TabSheet1, QStringLiteral("RichEdit1"));

    TabSheet2 = PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("[ Table data ]"));
    RichEdit2 = createPane(TabSheet2, QStringLiteral("RichEdit2"));

    TabSheet3 = PageControl1->addPage(QStringLiteral("TabSheet3"), QStringLiteral("[ Help and contact ]"));
    createHelpPage();

    const QFont paneFont = hexquill::toolkit::fixedPitchFont(QStringLiteral("Terminal"), 12);
    RichEdit1->setFont(paneFont);
    RichEdit2->setFont(paneFont);

    PageControl1->setCurrentIndex(0);
}

void TForm1::createHelpPage()
{
    // Placed by hand, outside the page's layout: nothing follows the page's
    // size, and what does not fit is cut off (the pictures reach two pixels
    // past the page at the design size).
    Image1 = createPicture(TabSheet3, QStringLiteral("Image1"), QRect(168, 0, 364, 147));
    Image2 = createPicture(TabSheet3, QStringLiteral("Image2"), QRect(168, 152, 364, 147));
    Image3 = createPicture(TabSheet3, QStringLiteral("Image3"), QRect(8, 16, 32, 32));
    Image1->loadJpegFile(QStringLiteral(":/hexquill/image1.jpg"));
    Image2->loadJpegFile(QStringLiteral(":/hexquill/image2.jpg"));
    Image3->loadFile(QStringLiteral(":/hexquill/mainicon.ico"));

    const QFont labelFont =
        hexquill::toolkit::ownFont(hexquill::toolkit::requestedFont(QStringLiteral("Verdana"), 8, QFont::SansSerif));
    Label1 = createLabel<QLabel>(TabSheet3, QStringLiteral("Label1"), {48, 16}, QStringLiteral("Hexquill v.0.2a"),
                                 labelFont);
    Label2 = createLabel<QLabel>(TabSheet3, QStringLiteral("Label2"), {48, 32}, QStringLiteral("by Krelm"), labelFont);
    Label3 = createLabel<QLabel>(TabSheet3, QStringLiteral("Label3"), {8, 72}, QStringLiteral("Horass me at:"),
                                 labelFont);
    Label4 = createLabel<ClickLabel>(TabSheet3, QStringLiteral("Label4"), {8, 88}, QLatin1String("www.") + kWebHost,
                                     labelFont);
    Label5 = createLabel<ClickLabel>(TabSheet3, QStringLiteral("Label5"), {8, 104}, QString(kMailAddress), labelFont);
    styleAsLink(Label4);
    styleAsLink(Label5);
}

void TForm1::bindHandlers()
{
    using hexquill::toolkit::bindClick;
    bindClick(Exit1, this, &TForm1::Exit1Click);
    bindClick(ASM1, this, &TForm1::ASM1Click);
    bindClick(Ctable1, this, &TForm1::Ctable1Click);
    bindClick(Delphitable1, this, &TForm1::Delphitable1Click);
    bindClick(VBtable1, this, &TForm1::VBtable1Click);
    bindClick(Label4, this, &TForm1::Label4Click);
    bindClick(Label5, this, &TForm1::Label5Click);
}

void TForm1::runConversion(void (*convert)(hexquill::ConversionPanes&))
{
    using hexquill::toolkit::PaneTransfer;
    // The engine empties the output and the saved copy before it uses them.
    PaneTransfer input(*RichEdit1);
    PaneTransfer output(*RichEdit2, PaneTransfer::Start::Empty);
    PaneTransfer saved(*RichEdit3, PaneTransfer::Start::Empty);
    hexquill::ConversionPanes panes{input.pane(), output.pane(), saved.pane(), *PageControl1, TableStr};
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

void TForm1::Label4Click(QObject*)
{
    hexquill::toolkit::shellExecute(nullptr, QStringLiteral("open"), webTarget(), QString(), QString(),
                                    hexquill::toolkit::kShowNormal);
}

void TForm1::Label5Click(QObject*)
{
    hexquill::toolkit::shellExecute(nullptr, QStringLiteral("open"), mailTarget(), QString(), QString(),
                                    hexquill::toolkit::kShowNormal);
}
