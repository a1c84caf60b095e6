#pragma once

#include <QMainWindow>

#include <memory>

#include "form_handlers.h"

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
// the help page's links.
class TForm1 : public QMainWindow {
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

    // Event handlers; the sender is the menu item or label clicked and is not
    // used.
    void Delphitable1Click(QObject* Sender);
    void VBtable1Click(QObject* Sender);
    void ASM1Click(QObject* Sender);
    void Ctable1Click(QObject* Sender);
    void Exit1Click(QObject* Sender);
    // The help page's links: each asks the desktop shell once to open its
    // target (the web page, a new e-mail message) and ignores the answer.
    void Label4Click(QObject* Sender);
    void Label5Click(QObject* Sender);

    // What the window lends a conversion.
    hexquill::qt::FormView& formView() { return *formView_; }

private:
    std::unique_ptr<hexquill::qt::FormView> formView_;
};

extern TForm1* Form1;
