#pragma once

#include <QMainWindow>

#include <memory>

#include "form/form_handlers.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;

namespace hexquill::toolkit {
class ClickLabel;
class PageControl;
class PictureBox;
class StatusBar;
class TextPaneEdit;
} // namespace hexquill::toolkit

namespace hexquill::qt {
class FormView;
}

// The main window, built from the stored design: the input, output and help
// pages, the Convert menu that runs the four conversions, the status bar, and
// the help page's links. The event handlers (ASM1Click, Label4Click, ...) are
// the shared ones of form::FormHandlers, bound to the clicks by the design.
class TForm1 : public QMainWindow, public hexquill::form::FormHandlers {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Components, in design order. The window owns them all. The application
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
    hexquill::toolkit::PictureBox* Image1 = nullptr;
    hexquill::toolkit::PictureBox* Image2 = nullptr;
    hexquill::toolkit::PictureBox* Image3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    hexquill::toolkit::ClickLabel* Label4 = nullptr;
    hexquill::toolkit::ClickLabel* Label5 = nullptr;

    // What the window lends its handlers.
    hexquill::qt::FormView& formView() { return *formView_; }

protected:
    hexquill::form::FormView& handlerView() override;

private:
    std::unique_ptr<hexquill::qt::FormView> formView_;
};

extern TForm1* Form1;
