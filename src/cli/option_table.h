#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion/bytes/byte_receiver.h"
#include "conversion/readers/dump_reading.h"

// The converter's options and the window's "Table options" fields, once: the
// command line's parser, its --help, and the dialog's fields and checks are
// all made from this table. A value's problem is told in neutral words, which
// each front end frames with its own name for the option: the converter with
// "--per-line", the dialog with "Bytes per line".
namespace hexquill::options {

struct TableOptions {
    ReadOptions reading;   // the format, gaps and unreadable bytes
    WriterOptions writing; // the table's name, bytes per line, hex case
};

// The dialog's fields, in the order it shows them.
enum class OptionField { Format, Name, PerLine, HexCase, Gaps, Unreadable, ByteOrder, Width, Length, MaxRepeat, Tables };
inline constexpr std::size_t kOptionFieldCount = static_cast<std::size_t>(OptionField::Tables) + 1;

// Where --help lists the option: with the table's layout, with the dump's
// reading, or with what the command does.
enum class OptionGroup { Table, Reading, Command };

// A choice of a dialog field's list.
struct OptionChoice {
    std::string_view value;   // the field's text, or its part before "=XX" when takesByte
    std::string_view caption; // what the list shows
    bool takesByte = false;
};

// Reads an option's text into the options; nothing changes when it does not
// read, and the problem comes back: "unknown case 'Upper' (upper or lower)".
using OptionRead = std::optional<std::string> (*)(std::string_view text, TableOptions& into);

struct OptionRow {
    std::string_view flag;     // "--per-line"
    std::string_view argument; // what --help calls its value ("N"); empty for a switch
    OptionGroup group;
    std::string_view help;     // --help's words, '\n' between lines
    // Reads the option's text; null for the options that shape the command
    // (--to, --output, ...), which the parser handles itself.
    OptionRead read = nullptr;
    // The text the converter's option stands for is this before its value,
    // or, for a switch, this alone: --fill 00 reads "fill=00", --join-tables "join".
    std::string_view textBefore = {};
    unsigned takes = 0; // the WriterOption of a byte writer's option; 0 for the others
    std::optional<OptionField> field = std::nullopt; // the dialog's field for it, if any
    std::string_view label = {};                     // the field's label, and its name in messages
    std::string_view key = {};                       // the field's key in the settings file
    std::span<const OptionChoice> choices = {};      // the field's list; empty for a text box
    std::string_view hint = {};                      // shown beside the field
    bool checkBox = false; // two choices shown as a check box: off the first, on the second
    std::string_view shortFlag = {}; // "-o"
};

std::span<const OptionRow> optionRows();
// The row of a command-line option ("--gaps"), or null.
const OptionRow* findOption(std::string_view flag);
const OptionRow& optionRow(OptionField field);

} // namespace hexquill::options
