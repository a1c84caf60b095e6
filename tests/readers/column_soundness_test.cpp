// The column formats' readings lose and invent no byte: the dumps the tools
// print of bytes that look like hex, with columns that end in blanks, read
// exactly, with the format named and detected; a dump cut short or wrapping
// past the last address stops at its line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "tests/common/test_names.h"
#include "tests/common/reading_checks.h"

using namespace hexquill;

namespace {

// Copies the characters as bytes, so expected bytes can be written as text, such as "12 " for 0x31
// 0x32 0x20.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// One reading: text read with the format in from, expecting either bytes or an error. A case with
// both left empty expects a reading that succeeds with no bytes, as in hexdump_offset_past_end.
struct SoundCase {
    std::string name;
    std::string from;                   // also read with "auto" unless autoToo is false
    std::string text;
    std::string bytes = {};             // the bytes themselves, when the reading succeeds
    std::string error = {};             // part of the message, when the reading stops
    // The line the error must name, counted from 1; it is 0 where no error is expected.
    std::uint64_t errorLine = 0;
    // False where auto would not read the text the same way as the named format. For example,
    // 00000001 alone reads under hexdump, but auto stops on it because it reads as both hexdump -C
    // and hex.
    bool autoToo = true;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

// Most cases give only name, from, text and bytes. Cases that stop add the part of the message
// they expect and the line it names.
const std::vector<SoundCase> kCases = {
    // "12 ": the last line's column looks like hex and ends in a blank.
    {"xxd", "xxd", "00000000: 3132 20                                  12 \n", "12 "},
    {"xxd_g1", "xxd", "00000000: 31 32 20                                         12 \n", "12 "},
    {"xxd_g4", "xxd", "00000000: 313220                               12 \n", "12 "},
    {"xxd_g8", "xxd", "00000000: 313220                             12 \n", "12 "},
    {"xxd_e", "xxd", "00000000:   203231                             12 \n", "12 "},
    {"xxd_e_one_group", "xxd", "00000000:     2031                             1 \n", "1 "},
    {"xxd_column_with_blank_inside", "xxd", "00000000: 3132 2063 20                             12 c \n", "12 c "},
    {"xxd_c8", "xxd", "00000000: 3132 20              12 \n", "12 "},
    {"xxd_no_line_end", "xxd", "00000000: 3132 20                                  12 ", "12 "},
    {"xxd_blanks_cut", "xxd", "00000000: 3132 20                                  12\n", "12 "},
    {"xxd_blanks_added", "xxd", "00000000: 3132 20                                  12    \n", "12 "},
    {"xxd_crlf", "xxd", "00000000: 3132 20                                  12 \r\n", "12 "},
    {"xxd_column_starts_blank", "xxd", "00000000: 2031 3220                                 12 \n", " 12 "},
    {"xxd_after_full_lines", "xxd",
     "00000000: 3031 3233 3435 3637 3839 6162 6364 6566  0123456789abcdef\n"
     "00000010: 3031 20                                  01 \n",
     "0123456789abcdef01 "},
    {"xxd_e_after_full_lines", "xxd",
     "00000000: 33323130 37363534 62613938 66656463  0123456789abcdef\n"
     "00000010:   203130                             01 \n",
     "0123456789abcdef01 "},
    {"xxd_d_after_full_lines", "xxd",
     "00000000: 3031 3233 3435 3637 3839 6162 6364 6566  0123456789abcdef\n"
     "00000016: 3031 20                                  01 \n",
     "0123456789abcdef01 "},
    // A full line whose column ends in blanks, mid-dump.
    {"xxd_c8_full_line_ends_blank", "xxd",
     "00000000: 3031 3233 3435 2020  012345  \n"
     "00000008: 3839 6162 6364 6566  89abcdef\n"
     "00000010: 30                   0\n",
     "012345  89abcdef0"},
    {"xxd_c8_full_line_blanks_cut", "xxd",
     "00000000: 3031 3233 3435 2020  012345\n"
     "00000008: 3839 6162 6364 6566  89abcdef\n"
     "00000010: 30                   0\n",
     "012345  89abcdef0"},
    {"xxd_tab_after_address", "xxd",
     "00000000:\t3031 3233 3435 2020  012345  \n"
     "00000008:\t3839 6162 6364 6566  89abcdef\n"
     "00000010:\t30                   0\n",
     "012345  89abcdef0"},
    {"lldb", "lldb", "0x555555558010: 31 32 20                                         12 \n", "12 "},
    {"lldb_after_full_line", "lldb",
     "0x555555558010: 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66  0123456789abcdef\n"
     "0x555555558020: 30 31 20                                         01 \n",
     "0123456789abcdef01 "},
    {"tshark", "wireshark", "0000  31 32 20                                          12 \n\n", "12 "},
    {"tshark_after_full_line", "wireshark",
     "0000  30 31 32 33 34 35 36 20 38 39 61 62 63 64 65 20   0123456 89abcde \n"
     "0010  30 31                                             01\n\n",
     "0123456 89abcde 01"},

    // An address with no bytes is where the bytes end: alone, no bytes. Our
    // own --to hex of 00 00 00 01 is the same text: auto names both.
    {"hexdump_offset_past_end", "hexdump", "00000001\n", "", "", 0, false},
    {"hexdump_offset_or_hex_digits", "auto", "00000001\n", "", "reads as hexdump -C or hex", 1, false},
    {"od_offset_past_end", "od", "0000001\n", ""},

    // Cut short: a value inside its width, a lone half-byte, a line inside its bytes.
    {"gdb_xg_value_cut", "gdb",
     "0x4010 <data>:\t0x3736353433323130\t0x6665646362613938\n0x4020 <data+16>:\t0x00010102\n", "",
     "looks cut short", 2},
    {"gdb_xw_value_cut", "gdb",
     "0x4010 <data>:\t0x33323130\t0x37363534\t0x62613938\t0x66656463\n0x4020 <data+16>:\t0x6a8b\n", "",
     "looks cut short", 2},
    {"gdb_xw_value_cut_in_line", "gdb", "0x4010 <data>:\t0x33323130\t0x37363534\t0x6665\n", "", "looks cut short", 1},
    {"lldb_s8_value_cut", "lldb",
     "0x555555558010: 0x3736353433323130 0x6665646362613938\n0x555555558020: 0x00010102\n", "",
     "looks cut short", 2},
    {"xxd_e_group_cut", "xxd",
     "00000000: 33323130 37363534 62613938 66656463  0123456789abcdef\n00000010: 6665\n", "", "looks cut short", 2},
    {"xxd_g1_half_byte", "xxd",
     "00000000: 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50  ABCDEFGHIJKLMNOP\n"
     "00000010: 51 52 53 54 55 56 57 58 59 5a 5b 5c 5d 5e 5f 6\n",
     "", "looks cut short", 2},
    {"xxd_g1_half_byte_alone", "xxd", "00000000: 41 42 43 44 4\n", "", "looks cut short", 1, false},
    {"xxd_cut_in_bytes", "xxd",
     "00000000: 3031 3233 3435 3637 3839 6162 6364 6566  0123456789abcdef\n00000010: 3031 3233\n", "",
     "looks cut short", 2},
    {"xxd_cut_in_column", "xxd",
     "00000000: 3031 3233 3435 3637 3839 6162 6364 6566  0123456789abcdef\n"
     "00000010: 3031 3233 34                             01\n",
     "", "looks cut short", 2},
    {"lldb_cut_in_bytes", "lldb",
     "0x555555558010: 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66  0123456789abcdef\n"
     "0x555555558020: 30 31\n",
     "", "looks cut short", 2},
    {"xxd_cut_after_address", "xxd",
     "00000000: 3031 3233 3435 3637 3839 6162 6364 6566  0123456789abcdef\n00000010:\n", "", "looks cut short", 2},
    // A line of blanks whose column an editor cut is not cut short.
    {"xxd_blank_column_cut", "xxd",
     "00000000: 3031 3233 3435 3637 3839 6162 6364 6566  0123456789abcdef\n00000010: 2020\n", "0123456789abcdef  "},

    // The addresses end at 2^64.
    {"xxd_addresses_wrap", "xxd",
     "fffffffffffffff0: 4142 4344 4546 4748 494a 4b4c 4d4e 4f50  ABCDEFGHIJKLMNOP\n"
     "0000000000000000: 4142 4344 4546 4748 494a 4b4c 4d4e 4f50  ABCDEFGHIJKLMNOP\n",
     "", "wrap", 2},
    {"xxd_bytes_past_last_address", "xxd",
     "fffffffffffffff8: 4142 4344 4546 4748 494a 4b4c 4d4e 4f50  ABCDEFGHIJKLMNOP\n", "", "past the last address", 1},
    {"xxd_bytes_up_to_last_address", "xxd",
     "fffffffffffffff0: 4142 4344 4546 4748 494a 4b4c 4d4e 4f50  ABCDEFGHIJKLMNOP\n", "ABCDEFGHIJKLMNOP"},
};

// One test body over a list of SoundCase, instantiated below for unknown lines and for kCases.
class SoundCaseTest : public testing::TestWithParam<SoundCase> {};

// Every line is accounted for: text a tool does not print stops the reading.
const std::vector<SoundCase> kUnknownLines = {
    {"xxd_text_between_lines", "xxd",
     "00000000: 4142 4344 4546 4748 494a 4b4c 4d4e 4f50  ABCDEFGHIJKLMNOP\nsee above\n"
     "00000010: 5152                                     QR\n",
     "", "'see above'", 2},
    {"xxd_text_before_lines", "xxd", "see below\n00000000: 4142  AB\n", "", "'see below'", 1, false},
    {"hexdump_text_after_lines", "hexdump", "00000000  41 42                                             |AB|\n00000002\ndone\n",
     "", "'done'", 3},
    {"gdb_text_between_lines", "gdb", "0x4010 <data>:\t0x30\t0x31\nthe rest:\n0x4012 <data+2>:\t0x32\n", "",
     "'the rest:'", 2},
};

INSTANTIATE_TEST_SUITE_P(UnknownLines, SoundCaseTest, testing::ValuesIn(kUnknownLines),
                         hexquill::test::CaseName());

// The lines a debugger prints around its dump are passed over and counted by kind.
TEST(ColumnSoundness, PassedOverLinesAreCountedByKind)
{
    const std::string gdb = "(gdb) x/3xb &data\n"
                            "Breakpoint 1 at 0x112d: file main.c, line 1.\n"
                            "[Thread debugging using libthread_db enabled]\n"
                            "Using host libthread_db library \"/lib/x86_64-linux-gnu/libthread_db.so.1\".\n"
                            "\n"
                            "Breakpoint 1, main () at main.c:1\n"
                            "1\tint main(void) { return 0; }\n"
                            "0x555555558010 <data>:\t0x30\t0x31\t0x20\n"
                            "Kill the program being debugged? (y or n) [answered Y; input not from terminal]\n"
                            "[Inferior 1 (process 26114) killed]\n";
    const std::string lldb = "(lldb) target create prog\n"
                             "Current executable set to '/home/me/prog' (x86_64).\n"
                             "(lldb) b main\n"
                             "Breakpoint 1: where = prog`main + 4 at main.c:1:25, address = 0x000000000000112d\n"
                             "(lldb) run\n"
                             "Process 11623 stopped\n"
                             "* thread #1, name = 'prog', stop reason = breakpoint 1.1\n"
                             "    frame #0: 0x000055555555512d prog`main at main.c:1:25\n"
                             "-> 1   \tint main(void) { return 0; }\n"
                             "    \t                        ^\n"
                             "Process 11623 launched: '/home/me/prog' (x86_64)\n"
                             "(lldb) memory read --force -c 3 &data\n"
                             "0x555555558010: 30 31 20                                         01 \n"
                             "(lldb) kill\n"
                             "Process 11623 exited with status = 9 (0x00000009) \n";
    // The expected PassedOver entries, each with a kind, a count and the first line, in the order
    // the summary lists them.
    struct Expected {
        std::string from, text;
        std::vector<PassedOver> passed;
    };
    const std::vector<Expected> sessions = {
        {"gdb", gdb,
         {{"(gdb) prompts", 1, 1}, {"gdb breakpoint messages", 2, 2}, {"gdb program messages", 4, 3},
          {"gdb source lines", 1, 7}}},
        {"lldb", lldb,
         {{"(lldb) prompts", 5, 1}, {"lldb target messages", 1, 2}, {"lldb breakpoint messages", 1, 4},
          {"lldb process messages", 5, 6}, {"lldb source lines", 2, 9}}},
    };
    // Each session is read with its own format named and again with auto, and both readings must
    // pass over the same lines in the same way.
    for (const Expected& session : sessions) {
        for (const char* from : {session.from.c_str(), "auto"}) {
            SCOPED_TRACE(from);
            ReadOptions options;
            options.from = from;
            ByteCollector out;
            const DumpSummary summary = readDump(session.text, options, out);
            // The dumped bytes 0x30, 0x31 and 0x20.
            EXPECT_EQ(out.bytes, bytesOf("01 "));
            // ASSERT, so that a wrong size stops the test before the loop indexes past the shorter
            // list.
            ASSERT_EQ(summary.passedOver.size(), session.passed.size());
            for (std::size_t i = 0; i < session.passed.size(); ++i) {
                EXPECT_EQ(summary.passedOver[i].kind, session.passed[i].kind);
                EXPECT_EQ(summary.passedOver[i].count, session.passed[i].count) << session.passed[i].kind;
                EXPECT_EQ(summary.passedOver[i].firstLine, session.passed[i].firstLine) << session.passed[i].kind;
            }
        }
    }
}

// For each format and each chunk size, a new DumpReader reads the text. The case passes when the
// reader gives the expected bytes and no error was expected. It also passes when the reader throws
// a DumpError whose message holds the expected part and names the expected line.
TEST_P(SoundCaseTest, ReadsExactlyOrStopsAtTheLine)
{
    const SoundCase& c = GetParam();
    // auto is added unless the case turns it off, and each format runs under its own SCOPED_TRACE
    // so that a failure shows which one it was.
    std::vector<std::string> froms{c.from};
    if (c.autoToo)
        froms.emplace_back("auto");
    for (const std::string& from : froms) {
        SCOPED_TRACE("--from " + from);
        ReadOptions options;
        options.from = from;
        // Whole, and in chunks of several sizes, which read runs of lines at once.
        for (const std::size_t size : {c.text.size() + 1, std::size_t{1}, std::size_t{5}, std::size_t{64}}) {
            SCOPED_TRACE("chunks of " + std::to_string(size));
            ByteCollector out;
            try {
                // Made inside both loops, so no state from an earlier format or chunking carries
                // over.
                DumpReader reader(options, out);
                test::feedInPieces(reader, c.text, size);
                // finish ends the last line, which matters where that line has no line end
                // (xxd_no_line_end) or where the dump is cut short in its last line.
                reader.finish();
                // Reached only when no DumpError was thrown, so it fails for a case that expected
                // one.
                EXPECT_TRUE(c.error.empty()) << "read without an error";
                EXPECT_EQ(out.bytes, bytesOf(c.bytes));
            } catch (const DumpError& error) {
                EXPECT_FALSE(c.error.empty()) << error.what();
                // The message need only contain the case's part, such as looks cut short or the
                // quoted line that no tool prints.
                EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
                // line() must be the case's line, so the stop is placed at the line at fault and
                // not where a chunk happened to end.
                EXPECT_EQ(error.line(), c.errorLine) << error.what();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, SoundCaseTest, testing::ValuesIn(kCases),
                         hexquill::test::CaseName());

// A run of many full lines reads by position the long way and the fast way
// alike: a dump whose every line's column looks like hex and ends in a blank.
TEST(ColumnSoundness, LongRunsOfHexLookingColumnsReadExactly)
{
    // 400 pieces cycle through "0123 ", "cafe  " and "12", which is 13 characters per cycle. That
    // gives 133 cycles plus one more piece, 1734 bytes in all: 108 full lines of 16 and a last
    // line of 6, "20123 ", which ends in a blank.
    std::string bytes;
    for (int i = 0; i < 400; ++i)
        bytes += i % 3 == 0 ? "0123 " : i % 3 == 1 ? "cafe  " : "12";
    std::string text;
    // Lower-case digits, as xxd prints them by default.
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        const std::string line = bytes.substr(at, 16);
        char address[32];
        // Eight hex digits of the offset, then a colon and a blank; an offset of 16 gives
        // "00000010: ".
        std::snprintf(address, sizeof address, "%08zx: ", at);
        text += address;
        // Two digits per byte, and two blanks for each byte missing from the last line, so the
        // groups keep their width and the column starts at the same place on every line.
        for (std::size_t i = 0; i < 16; ++i) {
            if (i < line.size()) {
                text += kDigits[static_cast<unsigned char>(line[i]) >> 4];
                text += kDigits[static_cast<unsigned char>(line[i]) & 15];
            } else {
                text += "  ";
            }
            // A blank after every second byte groups the bytes in pairs: 16 bytes make 8 groups of
            // 4 digits, 40 characters counting their blanks.
            if (i % 2 == 1)
                text += ' ';
        }
        // One more blank puts two blanks between the last group and the column, which holds the
        // line's bytes exactly as they are.
        text += ' ';
        text += line;
        text += '\n';
    }
    // Read once with xxd named and once with auto, each time in a single call to readDump over all
    // 109 lines.
    for (const char* from : {"xxd", "auto"}) {
        ReadOptions options;
        options.from = from;
        ByteCollector out;
        readDump(text, options, out);
        // Every byte must come back, the last line's trailing blank included.
        EXPECT_EQ(out.bytes, bytesOf(bytes)) << from;
    }
}

} // namespace
