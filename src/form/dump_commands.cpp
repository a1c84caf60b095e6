#include "form/dump_commands.h"

#include <stdexcept>

#include "form/form_design.h"
#include "form/form_handlers.h"
#include "form/option_hint.h"
#include "table_options/any_dump.h"
#include "table_options/dump_files.h"
#include "table_options/options_store.h"

namespace hexquill::form {

namespace {

// A reading that stops is shown as the error box shows any error: its line
// and message, and the table option that lets it go on.
template <class Reading>
auto readOrExplain(const options::TableOptions& options, Reading&& reading)
{
    try {
        return reading();
    } catch (const DumpError& error) {
        throw std::runtime_error(options::dumpErrorText(error) + chosenFormatNote(options.reading.from) +
                                 optionHint(error));
    }
}

// What the status bar says while it says nothing of the input page's text.
void showNoReading(FormView& view)
{
    view.setStatusText(component("StatusBar1").text);
}

} // namespace

DumpCommands::DumpCommands(std::optional<std::filesystem::path> settingsFile) : settingsFile_(std::move(settingsFile))
{
}

const options::TableOptions& DumpCommands::tableOptions()
{
    if (!options_)
        options_ = settingsFile_ ? options::loadTableOptions(*settingsFile_) : options::TableOptions{};
    return *options_;
}

void DumpCommands::anyDumpTo(std::string_view writer, FormView& view)
{
    showNoReading(view);
    const std::string input = view.paneText(PaneId::Input);
    const options::AnyDumpTable table = readOrExplain(tableOptions(), [&] {
        return options::anyDumpTable(input, tableOptions(), writer, view.paneCapacity(PaneId::Output));
    });
    view.setPaneText(PaneId::Output, table.table);
    view.selectPage(kOutputPage);
    view.setStatusText(options::readingStatus(table.summary, table.warnings));
}

void DumpCommands::tableOptions(FormView& view)
{
    const std::optional<options::TableOptions> chosen = view.askTableOptions(options::textsOf(tableOptions()));
    if (!chosen)
        return;
    options_ = *chosen;
    // The choice holds for this run even when it cannot be kept.
    if (settingsFile_)
        options::saveTableOptions(*settingsFile_, *options_);
}

void DumpCommands::openDump(FormView& view)
{
    const std::optional<std::filesystem::path> file = view.askDumpToOpen();
    if (!file)
        return;
    const std::string text = options::readDumpFile(*file, view.paneCapacity(PaneId::Input));
    view.setPaneText(PaneId::Input, text);
    showNoReading(view);
    view.selectPage(kInputPage);
}

void DumpCommands::saveBytes(FormView& view)
{
    showNoReading(view);
    const std::string input = view.paneText(PaneId::Input);
    const options::DumpBytes bytes = readOrExplain(tableOptions(), [&] { return options::dumpBytes(input, tableOptions()); });
    const std::optional<std::filesystem::path> file = view.askFileForBytes();
    if (!file)
        return;
    options::writeBytesFile(*file, bytes.bytes);
    view.setStatusText(options::readingStatus(bytes.summary, bytes.warnings) + "; saved as " +
                       options::shownFileName(file->filename()));
}

} // namespace hexquill::form
