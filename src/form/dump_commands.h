#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "table_options/table_options.h"

// The handlers' logic of the dump commands, shared by both windows: "Any dump
// to ..." (a reading of the input page, written by one of the byte writers
// into the output page), "Table options..." (kept in the settings file),
// "Open dump..." and "Save bytes as...".
namespace hexquill::form {

class FormView;

class DumpCommands {
public:
    // The options are read from settingsFile when first needed and written
    // there when the dialog changes them; without a file they last the run.
    explicit DumpCommands(std::optional<std::filesystem::path> settingsFile);

    // Reads the input page with the table options and writes its bytes with
    // the writer of that --to name into the output page, which comes to the
    // front; the status bar says what was read. When the reading stops, the
    // writer refuses the options or the table does not fit, the error goes on
    // to the caller with the pages as they were.
    void anyDumpTo(std::string_view writer, FormView& view);
    // Shows the options in the dialog and keeps what it gives back.
    void tableOptions(FormView& view);
    // Puts a text file, chosen in the open dialog, into the input page; a
    // file that does not fit leaves the page as it was.
    void openDump(FormView& view);
    // Writes the bytes the input page decodes to into a file chosen in the
    // save dialog.
    void saveBytes(FormView& view);

    const options::TableOptions& tableOptions();

private:
    std::optional<std::filesystem::path> settingsFile_;
    std::optional<options::TableOptions> options_;
};

} // namespace hexquill::form
