/*
 * Stands in for the form's view in handler tests. Each pane is an entry of a three-string array
 * selected by the pane id, and each dialog call either counts itself or records what it was shown,
 * then returns the answer the test stored beforehand. Tests set text, capacity and answers first,
 * run a handler, and then read the public fields to see what it did.
 */
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conversion/text_pane.h"
#include "form/form_handlers.h"

// A window whose panes are plain strings and whose dialogs give the answers a
// test sets.
class FakeView : public hexquill::form::FormView {
public:
    using PaneId = hexquill::form::PaneId;

    // The pane id's numeric value is the array slot, so this fake holds pane ids 0, 1 and 2.
    std::string paneText(PaneId pane) const override { return text[index(pane)]; }
    void setPaneText(PaneId pane, std::string_view t) override { text[index(pane)] = std::string(t); }
    // Returns the stored limit unchanged; tests shrink an entry to make a conversion stop on a
    // full pane.
    std::size_t paneCapacity(PaneId pane) const override { return capacity[index(pane)]; }
    void selectPage(int page) override { selected = page; }
    // Each call appends, so a test can check both the target and how many times the shell was
    // asked.
    void openInShell(std::string_view target) override { opened.emplace_back(target); }
    void closeApplication() override { ++closes; }
    void setStatusText(std::string_view t) override { status = std::string(t); }
    std::optional<std::filesystem::path> askDumpToOpen() override
    {
        ++opens;
        return openAnswer;
    }
    std::optional<std::filesystem::path> askFileForBytes() override
    {
        ++saves;
        return saveAnswer;
    }
    std::optional<hexquill::options::TableOptions> askTableOptions(const hexquill::options::OptionTexts& shown) override
    {
        optionsShown.push_back(shown);
        return optionsAnswer;
    }

    // The third slot starts with text of its own, so an overwrite of it differs from an untouched
    // empty pane.
    std::array<std::string, 3> text{"", "", "RichEdit3"};
    std::array<std::size_t, 3> capacity{hexquill::kDefaultPaneCapacity, hexquill::kDefaultPaneCapacity,
                                         hexquill::kDefaultPaneCapacity};
    int selected = 0;
    std::vector<std::string> opened;
    int closes = 0;
    // Starts non-empty so a test can see whether a handler wrote the status.
    std::string status = "status";
    // Left empty, these answers act as a cancelled dialog.
    std::optional<std::filesystem::path> openAnswer, saveAnswer;
    int opens = 0, saves = 0;
    std::optional<hexquill::options::TableOptions> optionsAnswer;
    std::vector<hexquill::options::OptionTexts> optionsShown;

private:
    static std::size_t index(PaneId pane) { return static_cast<std::size_t>(pane); }
};
