#include "main.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "application.h"
#include "click_label.h"
#include "design_values.h"
#include "form_builder.h"
#include "form_design.h"
#include "form_view.h"
#include "page_control.h"
#include "picture_box.h"
#include "shell.h"
#include "status_bar.h"
#include "text_pane_edit.h"

TForm1* Form1 = nullptr;

namespace {

using Click = void (TForm1::*)(QObject* Sender);

Click handlerOf(hexquill::form::Handler handler)
{
    using hexquill::form::Handler;
    switch (handler) {
    case Handler::None: return nullptr;
    case Handler::Delphitable1Click: return &TForm1::Delphitable1Click;
    case Handler::VBtable1Click: return &TForm1::VBtable1Click;
    case Handler::ASM1Click: return &TForm1::ASM1Click;
    case Handler::Ctable1Click: return &TForm1::Ctable1Click;
    case Handler::Exit1Click: return &TForm1::Exit1Click;
    case Handler::Label4Click: return &TForm1::Label4Click;
    case Handler::Label5Click: return &TForm1::Label5Click;
    }
    return nullptr;
}

void bindClick(QObject* source, TForm1* form, Click handler)
{
    if (auto* item = qobject_cast<QAction*>(source))
        hexquill::toolkit::bindClick(item, form, handler);
    else if (auto* label = qobject_cast<hexquill::toolkit::ClickLabel*>(source))
        hexquill::toolkit::bindClick(label, form, handler);
}

void openLink(const hexquill::form::LinkDesign& link)
{
    hexquill::toolkit::shellExecute(nullptr, QStringLiteral("open"), hexquill::qt::toQString(link.target), QString(),
                                    QString(), hexquill::toolkit::kShowNormal);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    const hexquill::qt::BuiltForm built = hexquill::qt::buildForm(*this);
    const auto take = [&](auto*& member, const char* name) {
        member = qobject_cast<std::remove_reference_t<decltype(member)>>(built.byName.value(QLatin1String(name)));
        Q_ASSERT(member);
    };
    take(StatusBar1, "StatusBar1");
    take(MainMenu1, "MainMenu1");
    take(File1, "File1");
    take(Exit1, "Exit1");
    take(PageControl1, "PageControl1");
    take(TabSheet1, "TabSheet1");
    take(TabSheet2, "TabSheet2");
    take(RichEdit1, "RichEdit1");
    take(RichEdit2, "RichEdit2");
    take(Convert1, "Convert1");
    take(Trivodatato1, "Trivodatato1");
    take(ASM1, "ASM1");
    take(Ctable1, "Ctable1");
    take(Delphitable1, "Delphitable1");
    take(VBtable1, "VBtable1");
    take(RichEdit3, "RichEdit3");
    take(TabSheet3, "TabSheet3");
    take(Image1, "Image1");
    take(Image2, "Image2");
    take(Image3, "Image3");
    take(Label1, "Label1");
    take(Label2, "Label2");
    take(Label3, "Label3");
    take(Label4, "Label4");
    take(Label5, "Label5");

    for (const auto& [handler, source] : built.clicks)
        bindClick(source, this, handlerOf(handler));

    formView_ = std::make_unique<hexquill::qt::FormView>(*RichEdit1, *RichEdit2, *RichEdit3, *PageControl1);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::Delphitable1Click(QObject*)
{
    hexquill::form::runConversion(hexquill::delphiTable, *formView_);
}

void TForm1::VBtable1Click(QObject*)
{
    hexquill::form::runConversion(hexquill::vbTable, *formView_);
}

void TForm1::ASM1Click(QObject*)
{
    hexquill::form::runConversion(hexquill::asmTable, *formView_);
}

void TForm1::Ctable1Click(QObject*)
{
    hexquill::form::runConversion(hexquill::cppTable, *formView_);
}

void TForm1::Exit1Click(QObject*)
{
    hexquill::toolkit::Application::terminate();
}

void TForm1::Label4Click(QObject*)
{
    openLink(hexquill::form::webLink());
}

void TForm1::Label5Click(QObject*)
{
    openLink(hexquill::form::mailLink());
}
