#include "form_view.h"

#include "application.h"
#include "design_values.h"
#include "page_control.h"
#include "shell.h"
#include "text_pane.h"
#include "text_pane_edit.h"

namespace hexquill::qt {

namespace {

std::size_t indexOf(form::PaneId pane)
{
    return static_cast<std::size_t>(pane);
}

} // namespace

FormView::FormView(toolkit::TextPaneEdit& input, toolkit::TextPaneEdit& output, toolkit::TextPaneEdit& saved,
                   toolkit::PageControl& pages)
    : panes_{&input, &output, &saved},
      capacities_{kDefaultPaneCapacity, kDefaultPaneCapacity, kDefaultPaneCapacity},
      pages_(pages)
{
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

} // namespace hexquill::qt
