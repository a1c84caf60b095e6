#include "qt/window/main.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "qt/toolkit/application.h"
#include "qt/toolkit/click_label.h"
#include "qt/toolkit/page_control.h"
#include "qt/toolkit/picture_box.h"
#include "qt/toolkit/status_bar.h"
#include "qt/toolkit/text_pane_edit.h"
#include "qt/window/form_builder.h"
#include "qt/window/form_view.h"

TForm1* Form1 = nullptr;

namespace {

// Runs the design's handler for each click of a menu item, with the item's
// design as its sender (as the Win32 window does), or of a link label, with
// the label as its sender; an escaping error goes to the error box.
void bindClick(const hexquill::qt::BuiltForm::Click& click, TForm1* form)
{
    const auto run = [handler = click.handler, item = click.item](TForm1* receiver, QObject* sender) {
        void* Sender = item ? const_cast<hexquill::form::MenuItemDesign*>(item) : static_cast<void*>(sender);
        receiver->runHandler(handler, Sender);
    };
    if (auto* action = qobject_cast<QAction*>(click.source))
        hexquill::toolkit::bindClick(action, form, run);
    else if (auto* label = qobject_cast<hexquill::toolkit::ClickLabel*>(click.source))
        hexquill::toolkit::bindClick(label, form, run);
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

    for (const hexquill::qt::BuiltForm::Click& click : built.clicks)
        bindClick(click, this);

    formView_ = std::make_unique<hexquill::qt::FormView>(*this, *RichEdit1, *RichEdit2, *RichEdit3, *PageControl1,
                                                         *StatusBar1);
    connect(RichEdit1, &hexquill::toolkit::TextPaneEdit::textPasted, this, [this] { inputPasted(); });
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

hexquill::form::FormView& TForm1::handlerView()
{
    return *formView_;
}
