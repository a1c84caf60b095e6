#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "form/form_handlers.h"

class QWidget;

namespace hexquill::toolkit {
class PageControl;
class StatusBar;
class TextPaneEdit;
} // namespace hexquill::toolkit

namespace hexquill::qt {

// What the Qt window lends its handlers: its three panes, their text as it
// stands, its page control and status bar, its dialogs, the desktop shell and
// the application.
class FormView : public form::FormView {
public:
    FormView(QWidget& window, toolkit::TextPaneEdit& input, toolkit::TextPaneEdit& output,
             toolkit::TextPaneEdit& saved, toolkit::PageControl& pages, toolkit::StatusBar& statusBar);

    std::string paneText(form::PaneId pane) const override;
    void setPaneText(form::PaneId pane, std::string_view text) override;
    std::size_t paneCapacity(form::PaneId pane) const override;
    void selectPage(int index) override;
    void openInShell(std::string_view target) override;
    void closeApplication() override;
    void setStatusText(std::string_view text) override;
    std::optional<std::filesystem::path> askDumpToOpen() override;
    std::optional<std::filesystem::path> askFileForBytes() override;
    std::optional<options::TableOptions> askTableOptions(const options::OptionTexts& texts) override;

    // Tests make a pane small to see a conversion fail.
    void setPaneCapacity(form::PaneId pane, std::size_t capacity);

private:
    toolkit::TextPaneEdit& edit(form::PaneId pane) const;

    QWidget& window_;
    std::array<toolkit::TextPaneEdit*, 3> panes_;
    std::array<std::size_t, 3> capacities_;
    toolkit::PageControl& pages_;
    toolkit::StatusBar& statusBar_;
};

} // namespace hexquill::qt
