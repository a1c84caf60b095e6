#include "qt/window/form_view.h"

#include "conversion/text_pane.h"
#include "qt/toolkit/application.h"
#include "qt/toolkit/page_control.h"
#include "qt/toolkit/shell.h"
#include "qt/toolkit/status_bar.h"
#include "qt/toolkit/text_pane_edit.h"
#include "qt/window/design_values.h"
#include "qt/window/file_dialogs.h"
#include "qt/window/table_options_dialog.h"

namespace hexquill::qt {

namespace {

std::size_t indexOf(form::PaneId pane)
{
    return static_cast<std::size_t>(pane);
}

} // namespace

FormView::FormView(QWidget& window, toolkit::TextPaneEdit& input, toolkit::TextPaneEdit& output,
                   toolkit::TextPaneEdit& saved, toolkit::PageControl& pages, toolkit::StatusBar& statusBar)
    : window_(window),
      panes_{&input, &output, &saved},
      capacities_{kDefaultPaneCapacity, kDefaultPaneCapacity, kDefaultPaneCapacity},
      pages_(pages),
      statusBar_(statusBar)
{
    // A paste that would pass a pane's capacity is refused as a table that
    // would: with the error box, the pane as it was.
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        panes_[i]->setPasteCapacity(capacities_[i]);
        QObject::connect(panes_[i], &toolkit::TextPaneEdit::pasteRefused, panes_[i],
                         [] { toolkit::runGuarded([] { throw form::PaneInsertionError(); }); });
    }
}

toolkit::TextPaneEdit& FormView::edit(form::PaneId pane) const
{
    return *panes_[indexOf(pane)];
}

std::string FormView::paneText(form::PaneId pane) const
{
    return edit(pane).utf8Text();
}

void FormView::setPaneText(form::PaneId pane, std::string_view text)
{
    edit(pane).setUtf8Text(text);
}

std::size_t FormView::paneCapacity(form::PaneId pane) const
{
    return capacities_[indexOf(pane)];
}

void FormView::setPaneCapacity(form::PaneId pane, std::size_t capacity)
{
    capacities_[indexOf(pane)] = capacity;
    edit(pane).setPasteCapacity(capacity);
}

void FormView::selectPage(int index)
{
    pages_.setCurrentIndex(index);
}

void FormView::openInShell(std::string_view target)
{
    toolkit::shellExecute(nullptr, QStringLiteral("open"), toQString(target), QString(), QString(),
                          toolkit::kShowNormal);
}

void FormView::closeApplication()
{
    toolkit::Application::terminate();
}

void FormView::setStatusText(std::string_view text)
{
    statusBar_.setSimpleText(toQString(text));
}

std::optional<std::filesystem::path> FormView::askDumpToOpen()
{
    return qt::askDumpToOpen(&window_);
}

std::optional<std::filesystem::path> FormView::askFileForBytes()
{
    return qt::askFileForBytes(&window_);
}

std::optional<options::TableOptions> FormView::askTableOptions(const options::OptionTexts& texts)
{
    TableOptionsDialog dialog(texts, &window_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

} // namespace hexquill::qt
