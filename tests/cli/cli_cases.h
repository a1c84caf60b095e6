/*
 * Shared test data and checks for the converter command. withLineEnds turns expected text written
 * with LF into the line ends a run should produce. conversionCase and tablesOf pick a case's
 * expected tables out of kConversionCases under the names --to takes. kFailureCases lists command
 * lines that must fail, each with its exit code and message. expectFailureMessage and
 * expectWriteErrorMessage check only what reaches standard error, so the same cases serve a run in
 * this process and a run of the separate program.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "tests/common/conversion_cases.h"

namespace hexquill::test {

// text with each LF as lineEnd.
inline std::string withLineEnds(std::string_view text, std::string_view lineEnd)
{
    // Only LF is replaced; a CR already in text is kept. For example, ("a\nb\n", "\r\n") gives
    // "a\r\nb\r\n", and lineEnd "\n" returns text unchanged.
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += lineEnd;
        else
            out += c;
    }
    return out;
}

inline const ConversionCase& conversionCase(std::string_view name)
{
    // A linear search that returns the first case with this exact name.
    for (const ConversionCase& c : kConversionCases)
        if (c.name == name)
            return c;
    // A mistyped case name throws, so the test fails loudly instead of comparing against some
    // other case.
    throw std::invalid_argument("no conversion case " + std::string(name));
}

// The tables of one case, by the names --to takes.
inline std::vector<std::pair<std::string, std::string_view>> tablesOf(const ConversionCase& c)
{
    // Same order as the text tables at the start of outputNames(); the first of each pair is
    // passed straight to --to.
    return {{"asm", c.asmTable}, {"cpp", c.cppTable}, {"delphi", c.delphiTable}, {"vb", c.vbTable}};
}

// Command lines that fail: the exit code, and the message's one line (usage
// errors, exit code 2) or its start up to the system's reason (exit code 1).
struct FailureCase {
    // Shown by PrintTo as the case's test name.
    std::string_view name;
    // The arguments after the program name.
    std::vector<std::string> args;
    // 2 for usage errors, whose message is the whole line; 1 for read errors, whose message stops
    // where the system's reason begins.
    int exitCode;
    // Written without the "hexquill-convert: " prefix; expectFailureMessage adds it.
    std::string message;
};

// What an unknown --to says, the valid names after it.
inline std::string unknownTable(std::string_view quotedName)
{
    // The caller passes the name already quoted, for example "'cobol'" gives "unknown table
    // 'cobol' (valid: asm, cpp, ...)".
    return "unknown table " + std::string(quotedName) + " (valid: " + outputNames() + ")";
}

// Names that hold a line end are expected in a quoted form such as 'x'$'\n''...', so a name cannot
// start a second line that looks like the program's own. Exit-1 messages end at "': " because the
// system's reason differs between platforms.
inline const FailureCase kFailureCases[] = {
    {"no_table", {}, 2, "missing --to"},
    {"no_table_for_a_file", {"dump.txt"}, 2, "missing --to"},
    {"unknown_table", {"--to", "cobol"}, 2, unknownTable("'cobol'")},
    {"empty_table", {"--to="}, 2, unknownTable("''")},
    {"forged_line_in_a_table_name", {"--to", "x\nhexquill-convert: done"}, 2,
     unknownTable("'x'$'\\n''hexquill-convert: done'")},
    {"to_without_value", {"--to"}, 2, "option '--to' requires an argument"},
    {"unknown_line_end", {"--to", "asm", "--eol", "cr"}, 2, "unknown line end 'cr'"},
    {"eol_without_value", {"--to", "asm", "--eol"}, 2, "option '--eol' requires an argument"},
    {"unknown_long_option", {"--to", "vb", "--foo"}, 2, "unrecognized option '--foo'"},
    {"unknown_short_option", {"-x", "--to", "vb"}, 2, "unrecognized option '-x'"},
    {"help_with_a_value", {"--help=all"}, 2, "option '--help' doesn't allow an argument"},
    {"two_files", {"--to", "vb", "a", "b"}, 2, "extra operand 'b'"},
    {"missing_file", {"--to", "vb", "no-such-dump.txt"}, 1, "'no-such-dump.txt': "},
    {"line_end_in_a_missing_file", {"--to", "vb", "no\nsuch.txt"}, 1, "'no'$'\\n''such.txt': "},
    {"directory", {"--to", "asm", "."}, 1, "'.': "},
    {"name_not_an_identifier", {"--to", "rust", "--name", "9x"}, 2,
     "'9x' is not a valid Rust name: it starts with a digit"},
    {"name_a_reserved_word", {"--name=Begin", "--to", "pascal"}, 2, "'Begin' is a reserved word in Pascal"},
    {"name_with_a_line_end", {"--to", "c", "--name", "a\nb"}, 2,
     "'a\\x0Ab' is not a valid C name: only ASCII letters, digits and '_' are taken"},
    {"name_for_a_text_table", {"--to", "asm", "--name", "x"}, 2,
     "option '--name' applies to the language outputs, not to --to asm"},
    {"case_for_a_text_table", {"--case", "lower", "--to", "vb"}, 2,
     "option '--case' applies to the language outputs, not to --to vb"},
    {"per_line_zero", {"--to", "go", "--per-line", "0"}, 2,
     "--per-line: not a count of bytes: '0' (a whole number, 1 or more)"},
    {"per_line_not_a_number", {"--to", "go", "--per-line=1x"}, 2,
     "--per-line: not a count of bytes: '1x' (a whole number, 1 or more)"},
    {"per_line_too_many", {"--to", "go", "--per-line", "99999999999999999999999"}, 2,
     "--per-line: not a count of bytes: '99999999999999999999999' (a whole number, 1 or more)"},
    {"per_line_over_the_limit", {"--to", "lua", "--per-line", "65537"}, 2, "bytes per line for Lua must be 1 to 65536"},
    {"per_line_of_base64", {"--to", "base64", "--per-line", "10"}, 2,
     "bytes per line for Base64 must be a multiple of 3 (a line of 4 characters for each 3 bytes), from 3 to 196608"},
    {"unknown_case", {"--to", "c", "--case", "mixed"}, 2, "--case: unknown case 'mixed' (upper or lower)"},
    {"decimal_with_a_value", {"--to", "c", "--decimal=yes"}, 2, "option '--decimal' doesn't allow an argument"},
    {"escape_all_for_a_text_table", {"--to", "cpp", "--escape-all"}, 2,
     "option '--escape-all' applies to the language outputs, not to --to cpp"},
    {"name_without_value", {"--to", "c", "--name"}, 2, "option '--name' requires an argument"},
    {"to_twice", {"--to", "go", "--to", "asm"}, 2, "option '--to' given more than once"},
    {"per_line_past_hex", {"--to", "hex", "--per-line", "9223372036854775807"}, 2,
     "bytes per line for Hex must be 1 to 65536"},
    {"escape_all_for_c", {"--to", "c", "--escape-all"}, 2, "option '--escape-all' does not apply to --to c"},
    {"name_for_bin", {"--to", "bin", "--name", "x"}, 2, "option '--name' does not apply to --to bin"},
    {"per_line_for_bin", {"--per-line=8", "--to", "bin"}, 2, "option '--per-line' does not apply to --to bin"},
    {"decimal_for_hex", {"--to", "hex", "--decimal"}, 2, "option '--decimal' does not apply to --to hex"},
    {"case_for_base64", {"--to", "base64", "--case", "lower"}, 2, "option '--case' does not apply to --to base64"},
    {"no_length_for_rust", {"--to", "rust", "--no-length"}, 2, "option '--no-length' does not apply to --to rust"},
    {"fill_for_trivo_columns", {"--to", "asm", "--fill", "00"}, 2,
     "option '--fill' reads a dump: --to asm reads one with --from, and Trivo data's columns without it"},
    {"gaps_for_trivo_columns", {"--gaps", "join", "--to", "vb"}, 2,
     "option '--gaps' reads a dump: --to vb reads one with --from, and Trivo data's columns without it"},
    {"strict_for_trivo_columns", {"--to", "cpp", "--strict"}, 2,
     "option '--strict' reads a dump: --to cpp reads one with --from, and Trivo data's columns without it"},
    {"endian_for_trivo_columns", {"--to", "delphi", "--endian", "big"}, 2,
     "option '--endian' reads a dump: --to delphi reads one with --from, and Trivo data's columns without it"},
    {"max_repeat_for_trivo_columns", {"--to", "asm", "--max-repeat", "1M"}, 2,
     "option '--max-repeat' reads a dump: --to asm reads one with --from, and Trivo data's columns without it"},
    {"max_repeat_not_a_size", {"--to", "bin", "--max-repeat", "1T"}, 2,
     "--max-repeat: not a size: '1T' (a count of bytes, K, M or G after it for KiB, MiB, GiB)"},
    {"max_repeat_past_64_bits", {"--to", "bin", "--max-repeat=17179869184G"}, 2,
     "--max-repeat: not a size: '17179869184G' (a count of bytes, K, M or G after it for KiB, MiB, GiB)"},
    {"output_twice", {"--to", "c", "-o", "a.c", "--output=b.c"}, 2, "option '--output' given more than once"},
    {"output_without_a_name", {"--to", "c", "--output="}, 2, "option '--output' requires a file name"},
    {"output_without_value", {"--to", "c", "-o"}, 2, "option '-o' requires an argument"},
};

// Found by gtest through argument lookup, so failure output names the case instead of dumping the
// struct's bytes.
inline void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// A usage error is its one line and the pointer to --help; a read error's
// line ends with the system's reason.
inline void expectFailureMessage(const FailureCase& c, const std::string& errors, std::string_view lineEnd)
{
    const std::string line = "hexquill-convert: " + std::string(c.message);
    // A usage error is matched exactly: the message line, then the --help pointer, each ended by
    // lineEnd.
    if (c.exitCode == 2) {
        EXPECT_EQ(errors, line + std::string(lineEnd) + "Try 'hexquill-convert --help' for more information." +
                              std::string(lineEnd));
        return;
    }
    // ASSERT stops the check here; otherwise substr below would be given a position past the end
    // of a shorter string and throw.
    ASSERT_TRUE(errors.starts_with(line)) << errors;
    const std::string_view reason = std::string_view(errors).substr(line.size());
    // Longer than the line end alone, so the system gave a non-empty reason.
    EXPECT_GT(reason.size(), lineEnd.size()) << errors;
    // The only LF is the last character, so the reason stays on the one line; with CRLF the CR
    // sits just before it.
    EXPECT_EQ(reason.find('\n'), reason.size() - 1) << errors;
    EXPECT_TRUE(reason.ends_with(lineEnd)) << errors;
}

// "write error: " and the system's reason, on one line.
inline void expectWriteErrorMessage(const std::string& errors, std::string_view lineEnd)
{
    const std::string_view start = "hexquill-convert: write error: ";
    // ASSERT, so the size and line checks below run only on a message that has the right start.
    ASSERT_TRUE(errors.starts_with(start)) << errors;
    EXPECT_GT(errors.size(), start.size() + lineEnd.size()) << errors;
    // A single LF, at the very end: the system's reason never spreads over more lines.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    EXPECT_TRUE(errors.ends_with(lineEnd)) << errors;
}

} // namespace hexquill::test
