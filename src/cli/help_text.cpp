/*
 * Builds the --help text from fixed paragraphs, then one "--to" row for each registered table
 * writer and byte writer, then the option table's rows in the order Table, Reading, Command.
 * addRow lays out every row the same way: the option and its value from column 2, the description
 * from column 22, broken into lines of at most 79 columns where the words allow. The --from row's
 * words end unfinished, and the list of dump formats is appended to them.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "cli/option_table.h"
#include "conversion/readers/format_reader.h"
#include "conversion/writers/byte_writers.h"

// --help, made from the option table and the registries of outputs and formats.
namespace hexquill {

namespace {

using options::OptionGroup;
using options::OptionRow;

constexpr std::size_t kWidth = 79;
constexpr std::size_t kDescriptionColumn = 22;

// A row of the help: the option and its value, then its description from the
// column on, broken at blanks into lines that fit the width; a '\n' in the
// description starts a line too.
void addRow(std::string& help, std::string_view head, std::string_view description)
{
    std::string line(2, ' ');
    line += head;
    // A head that already reaches the column gets two blanks instead, and its description starts
    // on the same line; "  --per-line N" is 14 characters, so 8 blanks bring it to column 22.
    line += line.size() < kDescriptionColumn ? std::string(kDescriptionColumn - line.size(), ' ') : "  ";
    while (!description.empty()) {
        // There is no room when the line is already at or past the width; the break then falls at
        // the first blank.
        const std::size_t fits = kWidth > line.size() ? kWidth - line.size() : 0;
        std::size_t end = std::min(description.find('\n'), description.size());
        if (end > fits) {
            const std::size_t blank = description.rfind(' ', fits);
            // Break at the last blank that fits. With none, break at the first blank or line end,
            // so a word longer than the room runs past the width instead of being cut.
            end = blank != std::string_view::npos && blank != 0 ? blank : std::min(description.find(' '), end);
        }
        line += description.substr(0, end);
        help += line + '\n';
        description.remove_prefix(end);
        // A break always falls on a blank or a '\n' unless it is the end of the text, so dropping
        // one character removes just that separator.
        if (!description.empty())
            description.remove_prefix(1); // the blank or the line end
        line = std::string(kDescriptionColumn, ' ');
    }
}

std::string formatList()
{
    std::string list;
    for (const dump::DumpFormat& format : dump::dumpFormats()) {
        if (!list.empty())
            list += ", ";
        list += format.name;
        // A named-only format gets "only when named" after its note: note "x" gives "name (x; only
        // when named)"; with no note and no flag, only the name is listed.
        std::string note(format.note);
        if (format.namedOnly)
            note += note.empty() ? "only when named" : "; only when named";
        if (!note.empty())
            list.append(" (").append(note).append(")");
    }
    return list;
}

void addOptions(std::string& help, OptionGroup group)
{
    for (const OptionRow& row : options::optionRows()) {
        if (row.group != group)
            continue;
        std::string head(row.shortFlag);
        if (!head.empty())
            head += ", ";
        head += row.flag;
        if (!row.argument.empty())
            head.append(" ").append(row.argument);
        const bool listsFormats = row.field == options::OptionField::Format;
        addRow(help, head, listsFormats ? std::string(row.help) + formatList() : std::string(row.help));
    }
}

} // namespace

std::string helpText()
{
    std::string help = "Usage: hexquill-convert --to OUTPUT [--from FORMAT] [OPTION]... [FILE]\n"
                       "Turns hex dumps into source-code byte tables or back into bytes.\n"
                       "Reads FILE, or standard input when FILE is absent or -, and writes to\n"
                       "standard output, or to the file -o names.\n"
                       "\n"
                       "The tables of Trivo data's dump text:\n";
    for (const ByteWriterInfo& table : tableWriters())
        addRow(help, std::string("--to ").append(table.name), table.help);
    help += "The bytes in a language or as they are (16 bytes a line unless said otherwise):\n";
    for (const ByteWriterInfo& writer : byteWriters())
        addRow(help, std::string("--to ").append(writer.name), writer.help);
    help += "Table options for these:\n";
    addOptions(help, OptionGroup::Table);
    help += "An option an output does not use is an error.\n"
            "\n"
            "Without --from the four tables read Trivo data's fixed columns as ever;\n"
            "every other output, and the tables with --from, read a dump:\n";
    addOptions(help, OptionGroup::Reading);
    help += "These read a dump: with the four tables they need --from.\n\n";
    addOptions(help, OptionGroup::Command);
    help += "\n"
            "Messages name the line: hexquill-convert: FILE:LINE: message.\n"
            "Exit status: 0 converted, 1 FILE could not be read, a dump could not be read,\n"
            "the output could not be written or is the input, 2 the command line was wrong.\n";
    return help;
}

} // namespace hexquill
