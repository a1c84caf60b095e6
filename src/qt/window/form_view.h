#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "form_handlers.h"

namespace hexquill::toolkit {
class PageControl;
class TextPaneEdit;
} // namespace hexquill::toolkit

namespace hexquill::qt {

// What the Qt window lends its handlers: its three panes, their text as it
// stands, its page control, the desktop shell and the application.
class FormView : public form::FormView {
public:
    FormView(toolkit::TextPaneEdit& input, toolkit::TextPaneEdit& output, toolkit::TextPaneEdit& saved,
             toolkit::PageControl& pages);

    std::string paneText(form::PaneId pane) const override;
    void setPaneText(form::PaneId pane, std::string_view text) override;
    std::size_t paneCapacity(form::PaneId pane) const override;
    void selectPage(int index) override;
    void openInShell(std::string_view target) override;
    void closeApplication() override;

    // Tests make a pane small to see a conversion fail.
    void setPaneCapacity(form::PaneId pane, std::size_t capacity);

private:
    toolkit::TextPaneEdit& edit(form::PaneId pane) const;

    std::array<toolkit::TextPaneEdit*, 3> panes_;
    std::array<std::size_t, 3> capacities_;
    toolkit::PageControl& pages_;
};

} // namespace hexquill::qt
