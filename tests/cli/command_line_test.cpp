// The table options: what each command line sets.
#include <gtest/gtest.h>

#include <sstream>

#include <vector>

#include "cli/command_line.h"
#include "cli/option_table.h"
#include "conversion/writers/byte_writers.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

struct OptionsCase {
    const char* name;
    std::vector<std::string_view> args;
    std::optional<std::string> byteWriter;
    WriterOptions writer;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

WriterOptions options(std::string name, std::optional<std::size_t> perLine, HexCase hexCase, ValueBase base,
                      bool lengthSymbol)
{
    WriterOptions o;
    o.name = std::move(name);
    o.perLine = perLine;
    o.hexCase = hexCase;
    o.base = base;
    o.lengthSymbol = lengthSymbol;
    return o;
}

const OptionsCase kOptionsCases[] = {
    {"text_table", {"--to", "cpp"}, std::nullopt, {}},
    {"language_defaults", {"--to", "rust"}, "rust", {}},
    {"every_option",
     {"--to", "c", "--name", "shellcode", "--per-line", "8", "--case", "lower", "--decimal", "--no-length"},
     "c",
     options("shellcode", 8, HexCase::Lower, ValueBase::Decimal, false)},
    {"attached_values", {"--name=Boot_Sector", "--per-line=32", "--case=upper", "--to=nasm"}, "nasm",
     options("Boot_Sector", 32, HexCase::Upper, ValueBase::Hex, true)},
    {"escape_all", {"--to", "cstring", "--escape-all"}, "cstring", [] {
         WriterOptions o;
         o.escapeAll = true;
         return o;
     }()},
};

class CommandLineOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(CommandLineOptionsTest, SetsTheOutputAndTheTableOptions)
{
    const OptionsCase& c = GetParam();
    const ParsedCommand command = parseCommandLine(c.args);
    EXPECT_EQ(command.options.byteWriter, c.byteWriter);
    const WriterOptions& got = command.options.writer;
    EXPECT_EQ(got.name, c.writer.name);
    EXPECT_EQ(got.perLine, c.writer.perLine);
    EXPECT_EQ(got.hexCase, c.writer.hexCase);
    EXPECT_EQ(got.base, c.writer.base);
    EXPECT_EQ(got.lengthSymbol, c.writer.lengthSymbol);
    EXPECT_EQ(got.escapeAll, c.writer.escapeAll);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineOptionsTest, testing::ValuesIn(kOptionsCases),
                         hexquill::test::CaseName());

TEST(CommandLine, OutputNamesListTheTextTablesThenEveryByteWriter)
{
    std::string expected = "asm, cpp, delphi, vb";
    for (const ByteWriterInfo& writer : byteWriters())
        expected += ", " + std::string(writer.name);
    EXPECT_EQ(outputNames(), expected);
    EXPECT_EQ(outputNames().find('\n'), std::string::npos);
}

// Every option a row of --help starts with ("  --name NAME", "  -o, --output
// FILE") is one the parser knows.
TEST(CommandLine, HelpNamesOnlyOptionsThatExist)
{
    std::istringstream help{std::string(helpText())};
    int named = 0;
    for (std::string line; std::getline(help, line);) {
        // A row starts at the third column; a wrapped description's line may
        // start with a word like "-e" that names no option of ours.
        if (!line.starts_with("  -"))
            continue;
        std::istringstream words(line);
        for (std::string word; words >> word && word.starts_with("-");) {
            const bool another = word.ends_with(",");
            if (another)
                word.pop_back();
            ++named;
            const std::string_view args[] = {"--to", "c", word};
            try {
                parseCommandLine(args);
            } catch (const UsageError& error) {
                EXPECT_FALSE(std::string(error.what()).starts_with("unrecognized option")) << error.what();
            }
            if (!another)
                break;
        }
    }
    EXPECT_GT(named, 20);
}

// --help is made from the option table and the registries: every option, output
// and dump format is in it, and no line is wider than a terminal.
TEST(CommandLine, HelpListsEveryOptionOutputAndFormat)
{
    const std::string help = helpText();
    for (const ByteWriterInfo& table : tableWriters())
        EXPECT_NE(help.find("  --to " + std::string(table.name) + " "), std::string::npos) << table.name;
    for (const ByteWriterInfo& writer : byteWriters())
        EXPECT_NE(help.find("  --to " + std::string(writer.name) + " "), std::string::npos) << writer.name;
    for (const options::OptionRow& row : options::optionRows()) {
        std::string head = "\n  ";
        if (!row.shortFlag.empty())
            head.append(row.shortFlag).append(", ");
        head += row.flag;
        if (!row.argument.empty())
            head.append(" ").append(row.argument);
        EXPECT_NE(help.find(head), std::string::npos) << row.flag;
    }
    for (const std::string_view format : dumpFormatNames())
        EXPECT_NE(help.find(format), std::string::npos) << format;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;
}

// A value the converter cannot read is refused with the option's name before
// the table's neutral words for the problem.
TEST(CommandLine, AWrongValueIsNamedByItsOption)
{
    for (const options::OptionRow& row : options::optionRows()) {
        // A name any text reads as is refused by the writer, in its own words.
        if (!row.read || row.argument.empty() || row.takes == TakesName)
            continue;
        const std::string_view args[] = {"--to", "c", row.flag, "?"};
        try {
            parseCommandLine(args);
            ADD_FAILURE() << row.flag << " took '?'";
        } catch (const UsageError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(std::string(row.flag) + ": ")) << error.what();
        }
    }
}

} // namespace
