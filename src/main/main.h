#pragma once

#include <QMainWindow>

#include <string>

#include "conversion_frame.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace hexquill::toolkit {
class PageControl;
class StatusBar;
class TextPaneEdit;
} // namespace hexquill::toolkit

// The main window: the input, output and help pages, the Convert menu that
// runs the four conversions, and the status bar.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Components, in design order. The window owns them all. The help page's
    // pictures and labels come with that page's content; the application
    // manifest is a resource of the Windows build, with no object at run time.
    hexquill::toolkit::StatusBar* StatusBar1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* Exit1 = nullptr;
    hexquill::toolkit::PageControl* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    hexquill::toolkit::TextPaneEdit* RichEdit1 = nullptr;
    hexquill::toolkit::TextPaneEdit* RichEdit2 = nullptr;
    QMenu* Convert1 = nullptr;
    QMenu* Trivodatato1 = nullptr;
    QAction* ASM1 = nullptr;
    QAction* Ctable1 = nullptr;
    QAction* Delphitable1 = nullptr;
    QAction* VBtable1 = nullptr;
    hexquill::toolkit::TextPaneEdit* RichEdit3 = nullptr;
    QWidget* TabSheet3 = nullptr;

    // Event handlers; the sender is the menu item and is not used.
    void Delphitable1Click(QObject* Sender);
    void VBtable1Click(QObject* Sender);
    void ASM1Click(QObject* Sender);
    void Ctable1Click(QObject* Sender);
    void Exit1Click(QObject* Sender);

private:
    void createPages();
    void createMenus();
    void createStatusBar();
    void bindHandlers();

    // Lends the three panes to a conversion of the engine and shows what it
    // left in them, also when it fails.
    void runConversion(void (*convert)(hexquill::ConversionPanes&));
};

extern TForm1* Form1;

// The table name, or the assembler line being built; set by every conversion.
extern std::string TableStr;
