// The converter's dump reading: --from, the integrity options, --to bin and
// --to hex, and the messages that name the file and line.
#include <gtest/gtest.h>

#include "cli/convert_command.h"
#include "tests/cli/cli_cases.h"
#include "tests/cli/command_run.h"
#include "tests/cli/scratch_file.h"
#include "tests/common/test_names.h"

using namespace hexquill;
using namespace hexquill::test;

namespace {


// One row of the table: the arguments after the program's name, the text given as standard input,
// and what the run must give back. In the rows below, 2 comes with an option the command line
// refuses, before any input is read, and 1 with input whose reading stops. The output is compared
// only when the exit code is 0, and the message only as the start of standard error.
struct DumpCommandCase {
    std::string_view name;
    std::vector<std::string> args;
    std::string_view input;
    int exitCode;
    std::string_view out;     // standard output, with LF line ends
    std::string_view message; // the first line on standard error, without the program's name
};

// Lets gtest show a failing row by its name instead of its bytes.
void PrintTo(const DumpCommandCase& c, std::ostream* os) { *os << c.name; }

const std::string_view kGap = "00000000: 4142  AB\n00000010: 4344  CD\n";

// Sixteen zero bytes, a '*' repeating them, and a last line at 0x10000000000 (2^40). The '*'
// therefore stands for 1099511627776 - 16 = 1099511627760 bytes, far more than the default limit
// of 1073741824.
const std::string_view kLongRepeat = "00000000: 0000 0000 0000 0000 0000 0000 0000 0000  ................\n"
                                     "*\n"
                                     "10000000000: 41  A\n";
// "AB" at 0, a '*', and "C" at 0x50. The '*' stands for 80 - 2 = 78 bytes, 39 more copies of "AB".
// That is past a limit of 64 but within 1k, where it gives 81 bytes, as the three hex lines of 32,
// 32 and 17 bytes in repeat_within_a_limit show.
const std::string_view kShortRepeat = "00000000: 4142  AB\n*\n00000050: 43  C\n";

// Each row runs twice in the test below, once with the input as a file and once through a pipe.
const DumpCommandCase kDumpCommandCases[] = {
    {"bin_from_auto", {"--to", "bin"}, "00000000: 410a 0d42  A..B\n", 0, "A\n\rB", ""},
    {"bin_keeps_line_feeds_under_crlf", {"--to", "bin", "--eol", "crlf"}, "00000000: 0a0a  ..\n", 0, "\n\n", ""},
    {"hex_stream", {"--to", "hex", "--eol", "lf"}, "00401000  55 8B EC  U..\n", 0, "558BEC\n", ""},
    {"table_from_a_dump", {"--to", "asm", "--from", "xxd", "--eol", "lf"},
     "00000000: 5589 e5c3 0102 0304 0506  U.........\n", 0, "db 055h,089h,0E5h,0C3h,001h,002h,003h,004h\ndb 005h,006h\n", ""},
    {"gap_names_file_and_line", {"--to", "bin"}, kGap, 1, "",
     "-:2: gap: expected address 00000002, found 00000010 (read as xxd) (--gaps join or --gaps fill=XX to go on)"},
    {"gaps_join", {"--to", "hex", "--gaps", "join", "--eol", "lf"}, kGap, 0, "41424344\n", ""},
    {"gaps_fill", {"--to", "hex", "--gaps=fill=00", "--eol", "lf"}, "00000000: 4142  AB\n00000003: 43  C\n", 0,
     "41420043\n", ""},
    {"unreadable_filled", {"--to", "hex", "--fill", "CC", "--eol", "lf"}, "00401000  41 ?? 42  A.B\n", 0, "41CC42\n", ""},
    {"unreadable_stops", {"--to", "hex"}, "00401000  41 ?? 42  A.B\n", 1, "", "-:1: unreadable memory '?\?' (read as WinDbg db) (--fill XX to go on)"},
    {"overlap_stops", {"--to", "hex", "--from", "trivo"}, "00401000  55 8B EC 83  U...\n00401002  6A 00  j.\n", 1, "",
     "-:2: overlap: expected address 00401004, found 00401002 (--gaps join to go on)"},
    {"nothing_recognised", {"--to", "hex"}, "hello\n", 1, "",
     "-:1: no dump format known here reads this text: 'hello' (--from names the format)"},
    {"nearest_format_says_why", {"--to", "hex"}, "55 8B 5\n", 1, "",
     "-:1: read as hex: not a line of hex bytes: '5' in '55 8B 5' (words of 1 digits) (--from names the format)"},
    {"named_format_reads_nothing", {"--to", "hex", "--from", "xxd"}, "0:000> db 0\n", 1, "",
     "-:1: no xxd lines found (--from auto tells the format)"},
    {"byte_order_unclear", {"--to", "hex"}, "00000000: 01020304 05060708\n", 1, "",
     "-:1: ambiguous xxd groups of 4 bytes: the ASCII column does not tell bytes as written (xxd -g4) from "
     "little-endian values (xxd -e) (read as xxd); --endian little or --endian big tells the values' byte order"},
    {"endian_big", {"--to", "hex", "--from", "windbg", "--endian", "big", "--eol", "lf"}, "00401000  11223344\n", 0,
     "11223344\n", ""},
    {"endian_default_little", {"--to", "hex", "--from", "windbg", "--eol", "lf"}, "00401000  11223344\n", 0, "44332211\n",
     ""},
    {"ascii_warning_keeps_exit_zero", {"--to", "hex", "--eol", "lf"}, "00000000: 4142 4344  ABCE\n", 0, "41424344\n",
     "-:1: warning: the ASCII column shows 'E' for byte 44"},
    // Whole lines the reading knew and passed over are named, once.
    {"passed_over_lines_are_named", {"--to", "hex", "--eol", "lf"},
     "(gdb) x/4xb &data\n0x4010 <data>:\t0x41\t0x42\t0x43\t0x44\n(gdb) x/4xb &data+4\n"
     "0x4014 <data+4>:\t0x45\t0x46\t0x47\t0x48\n(gdb) \n",
     0, "4142434445464748\n", "-: passed over 3 lines: (gdb) prompts"},
    {"strict_makes_it_an_error", {"--to", "hex", "--strict"}, "00000000: 4142 4344  ABCE\n", 1, "",
     "-:1: the ASCII column shows 'E' for byte 44 (byte 4 of the line) (read as xxd) (--strict)"},
    // A repeat or filled gap past --max-repeat (1 GiB unless said) stops
    // where its size is known, before a byte of it is written.
    {"repeat_past_the_limit", {"--to", "bin"}, kLongRepeat, 1, "",
     "-:3: the '*' on line 2 repeats up to address 10000000000: 1099511627760 bytes, more than the 1073741824 a "
     "repeat or filled gap may stand for (--max-repeat SIZE allows more)"},
    {"repeat_past_the_limit_held_by_cpp", {"--to", "cpp", "--from", "xxd"}, kLongRepeat, 1, "",
     "-:3: the '*' on line 2 repeats up to address 10000000000: 1099511627760 bytes"},
    {"repeat_past_a_lower_limit", {"--to", "hex", "--max-repeat", "64"}, kShortRepeat, 1, "",
     "-:3: the '*' on line 2 repeats up to address 00000050: 78 bytes, more than the 64 a repeat or filled gap may "
     "stand for (--max-repeat SIZE allows more)"},
    {"repeat_within_a_limit", {"--to", "hex", "--max-repeat=1k", "--eol", "lf"}, kShortRepeat, 0,
     "4142414241424142414241424142414241424142414241424142414241424142\n"
     "4142414241424142414241424142414241424142414241424142414241424142\n"
     "4142414241424142414241424142414243\n",
     ""},
    {"gdb_repeats_past_the_limit", {"--to", "bin"}, "$1 = {0x55, 0x0 <repeats 5000000000 times>}\n", 1, "",
     "-:1: '<repeats 5000000000 times>': 5000000000 bytes, more than the 1073741824 a repeat or filled gap may "
     "stand for (--max-repeat SIZE allows more)"},
    {"filled_gap_past_the_limit", {"--to", "bin", "--gaps", "fill=00"}, "00000000: 4142  AB\n10000000000: 43  C\n", 1,
     "",
     "-:2: the gap from address 00000002 to 10000000000 would be filled: 1099511627774 bytes, more than the "
     "1073741824 a repeat or filled gap may stand for (--max-repeat SIZE allows more)"},
    {"unknown_format", {"--to", "bin", "--from", "ghidra"}, "", 2, "", "--from: unknown dump format 'ghidra'"},
    {"unknown_gap_rule", {"--to", "bin", "--gaps", "skip"}, "", 2, "", "--gaps: unknown gap rule 'skip' (stop, join or fill=XX)"},
    {"fill_not_a_byte", {"--to", "bin", "--fill", "100"}, "", 2, "", "--fill: not a byte in hex: '100' (one or two hex digits, 0x before them or not)"},
    {"unknown_byte_order", {"--to", "bin", "--endian", "middle"}, "", 2, "", "--endian: unknown byte order 'middle' (auto, little or big)"},
    {"strict_with_a_value", {"--to", "bin", "--strict=yes"}, "", 2, "", "option '--strict' doesn't allow an argument"},
    {"second_table_names_join_tables", {"--to", "hex", "--from", "hex"}, "a = b'AB'\nb = bytes([67])\n", 1, "",
     "-:2: a second table 'b' after the table 'a' (--join-tables reads them one after the other)"},
    {"join_tables", {"--to", "hex", "--join-tables", "--eol", "lf"}, "a = b'AB'\nb = bytes([67])\n", 0, "414243\n", ""},
    {"join_tables_with_a_value", {"--to", "bin", "--join-tables=yes"}, "", 2, "",
     "option '--join-tables' doesn't allow an argument"},
};

class DumpCommandTest : public testing::TestWithParam<DumpCommandCase> {};

// Runs a row, checks its exit code, output and message, then runs it again with standard input as
// a pipe. The second run must give exactly the same exit code, output and standard error, so the
// way the input arrives changes neither the bytes nor the messages.
TEST_P(DumpCommandTest, WritesTheBytesOrSaysWhereTheReadingStopped)
{
    const DumpCommandCase& c = GetParam();
    // runCommand takes views, and these point into c.args, which lives in the static table for the
    // whole test.
    const std::vector<std::string_view> args(c.args.begin(), c.args.end());
    const CommandResult result = runCommand(args, c.input);
    // Standard error is streamed on a mismatch to show why the run ended as it did.
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    if (c.exitCode == 0) {
        EXPECT_EQ(result.out, c.out);
    }
    // An empty message demands a silent standard error, so a row that passes also proves that no
    // warning was given; ascii_warning_keeps_exit_zero is the row with both exit 0 and a message.
    if (c.message.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        // Every message starts with the program's name; starts_with lets the line end and any
        // later lines differ.
        EXPECT_TRUE(result.err.starts_with("hexquill-convert: " + std::string(c.message))) << result.err;
    }
    // A refused command line must also point the user to --help.
    if (c.exitCode == 2) {
        EXPECT_NE(result.err.find("Try 'hexquill-convert --help'"), std::string::npos);
    }
    // In both runs the input is named "-" in messages, so even the standard error can be compared
    // whole.
    const CommandResult piped = runCommand(args, c.input, StandardInput::Pipe);
    EXPECT_EQ(piped.exitCode, result.exitCode);
    EXPECT_EQ(piped.out, result.out);
    EXPECT_EQ(piped.err, result.err);
}

// CaseName names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Cases, DumpCommandTest, testing::ValuesIn(kDumpCommandCases),
                         hexquill::test::CaseName());

TEST(DumpCommand, MessagesNameTheFileAsGiven)
{
    const ScratchFile input(kGap);
    const CommandResult result = runCommand({"--to", "bin", input.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.starts_with("hexquill-convert: " + input.path() + ":2: gap:")) << result.err;
}

// --to X then --from hex --to bin gives the bytes back, for every output
// that writes the bytes as text.
TEST(DumpCommand, EveryTextOutputReadsBackToTheBytes)
{
    // Seventeen bytes: line ends, NUL, 0xFF and 0x80 among the first sixteen, then one byte on a
    // second line, so the last row of each table is partial.
    const std::string dump = "00000000: 5589 e5c3 0a0d 00ff 8041 4243 4445 4647  U........ABCDEFG\n"
                             "00000010: 48                                       H\n";
    // The bin output is the reference every text format must give back.
    const CommandResult bytes = runCommand({"--to", "bin"}, dump);
    ASSERT_EQ(bytes.exitCode, 0) << bytes.err;
    // Each text output is read back with --from hex; equal bytes show that no format drops, adds
    // or reorders a byte, the partial last row included.
    for (const std::string_view to : {"hex", "asm", "cpp", "delphi", "vb"}) {
        SCOPED_TRACE(to);
        const CommandResult text = runCommand({"--to", to, "--from", "auto"}, dump);
        ASSERT_EQ(text.exitCode, 0) << text.err;
        const CommandResult back = runCommand({"--from", "hex", "--to", "bin"}, text.out);
        EXPECT_EQ(back.exitCode, 0) << back.err;
        EXPECT_EQ(back.out, bytes.out);
    }
}

} // namespace
