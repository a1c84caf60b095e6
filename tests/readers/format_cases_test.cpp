// A table of dumps: each format's layouts and the hard cases, with the bytes
// each must give, or the line and message at which its reading stops.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "tests/common/test_names.h"
#include "tests/common/reading_checks.h"

using namespace hexquill;

namespace {

// Builds a run of one hex value, each copy followed by a blank, so that a row's text or expected
// bytes can hold long repeats. For example, repeat("00", 3) gives "00 00 00 " and times 0 gives an
// empty string. Because of the trailing blank, the result can be joined straight to further
// values, as in "c1 b8 " + repeat("00", 20) + "48".
std::string repeat(std::string_view hex, std::size_t times)
{
    std::string text;
    // The parentheses are needed because += returns the string itself, so the blank is appended
    // after the copy of hex, to the same string.
    for (std::size_t i = 0; i < times; ++i)
        (text += hex) += ' ';
    return text;
}

// One row of the table, built by aggregate initialisation in field order: name, from, text, bytes,
// format, error, errorLine, warning, gaps, gapFill, fill, endian, strict, joinTables. Rows give
// only the leading fields they need and the rest keep their defaults. Reordering or inserting
// fields would silently move every later value in kCases to another field, so any new field
// belongs at the end.
struct ReadCase {
    // Printed by PrintTo in failure messages. The test also compares it with "nothing_recognised"
    // to expect a failure, so renaming that row changes what the test checks.
    std::string name;
    // Copied into options.from unchanged. Rows use "auto" or a format's name such as "windbg",
    // "xxd", "od" or "hex".
    std::string from;
    // The whole dump as readDump receives it. Rows also cover CRLF, a lone CR, tabs, text with no
    // final line end, and text made only of line ends.
    std::string text;
    std::string bytes;            // expected bytes in hex, when the reading succeeds
    std::string format = {};      // the summary's format, when given
    std::string error = {};       // part of the message, when the reading stops
    // Compared with DumpError::line() only when the reading is expected to stop, and left 0 in
    // rows that succeed. For example, gap_stops expects 2 because the second line's address
    // 00000010 is not the 00000002 that follows the first line's two bytes.
    std::uint64_t errorLine = 0;
    std::string warning = {};     // part of the one warning expected
    // Copied into options.gaps. Stop is the default; the Join and Fill rows run the same gap or
    // backwards text to show the other outcomes.
    GapRule gaps = GapRule::Stop;
    // Copied into options.gapFill; it matters in the Fill row. In gap_filled the first line ends
    // at address 00000002 and the next starts at 00000004, so two bytes of 0xFF come between them:
    // 41 42 ff ff 43 44.
    std::uint8_t gapFill = 0;
    std::optional<std::uint8_t> fill = {};
    // Copied into options.endian. For the same WinDbg dd word 00905a4d, windbg_dd_little_endian
    // with Auto expects 4d 5a 90 00, while windbg_dd_big_endian with Big expects 00 90 5a 4d.
    Endian endian = Endian::Auto;
    bool strict = false;
    // Copied into options.joinTables. It is set only in hex rows whose text holds several separate
    // tables or statements.
    bool joinTables = false;
};

// gtest finds this overload by argument-dependent lookup in the same unnamed namespace and uses it
// to print a parameter in failure messages. Printing only the name keeps the messages short and
// tells which row failed; without it gtest would fall back to printing the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// The bytes 00 to 0f, used both inside dump text for a full sixteen-byte line and in expected
// bytes. For example, od_hex_with_characters expects kSixteen twice and then 41, because its '*'
// line stands for one more copy of the line above it.
const std::string kSixteen = "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f";
const std::string kHexylBorder = "+--------+-------------------------+-------------------------+--------+--------+";
// The expected bytes of every od and hexdump word layout of the same sixteen bytes: "Hello,
// world!" followed by 80, ff and 0a. Rows of different field widths, bases and byte orders must
// all come back to these bytes.
const std::string kHelloOd = "48 65 6c 6c 6f 2c 20 77 6f 72 6c 64 21 80 ff 0a";

// Each row becomes one test. A row with a non-empty error, or the one named nothing_recognised,
// expects readDump to throw; every other row expects the bytes, the byte count, the format when
// one is given, and either no warning or exactly one. An empty format leaves the summary's format
// unchecked, as in hex_looking_last_bytes_without_column and empty_text.
const std::vector<ReadCase> kCases = {
    // Each format in its usual layout.
    {"trivo", "trivo", "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n00401008  6A 00                    j.\n",
     "55 8B EC 83 C4 F0 B8 00 6A 00", "Trivo data"},
    {"windbg_db", "windbg",
     "0:000> db 77c5f000\n77c5f000  4d 5a 90 00 03 00 00 00-04 00 00 00 ff ff 00 00  MZ..............\n"
     "77c5f010  b8 00 00 00 00 00 00 00-40 00 00 00 00 00 00 00  ........@.......\n",
     "4d 5a 90 00 03 00 00 00 04 00 00 00 ff ff 00 00 b8 00 00 00 00 00 00 00 40 00 00 00 00 00 00 00", "WinDbg db"},
    {"windbg_dd_little_endian", "windbg", "77c5f000  00905a4d 00000003 00000004 0000ffff\n",
     "4d 5a 90 00 03 00 00 00 04 00 00 00 ff ff 00 00", "WinDbg dd"},
    {"windbg_dd_big_endian", "windbg", "77c5f000  00905a4d 00000003\n", "00 90 5a 4d 00 00 00 03", "WinDbg dd", "", 0,
     "", GapRule::Stop, 0, {}, Endian::Big},
    {"windbg_dc", "auto", "77c5f000  00905a4d 00000003 00000004 0000ffff  MZ..............\n",
     "4d 5a 90 00 03 00 00 00 04 00 00 00 ff ff 00 00", "WinDbg dc"},
    {"windbg_dw", "auto", "77c5f000  5a4d 0090 0003 0000\n", "4d 5a 90 00 03 00 00 00", "WinDbg dw"},
    {"windbg_dq_backtick_address", "auto",
     "0:000> dq 00000000`0012f000 L3\n00000000`0012f000  00000000`00905a4d 0000ffff`00000004\n"
     "00000000`0012f010  00000000`000000b8\n",
     "4d 5a 90 00 00 00 00 00 04 00 00 00 ff ff 00 00 b8 00 00 00 00 00 00 00", "WinDbg dq"},
    {"windbg_unreadable_stops", "windbg", "00401000  ?\?-?\? 41  ...\n",
     "", "", "unreadable memory", 1},
    {"windbg_unreadable_filled", "windbg", "00401000  41 ?? ?? ??  A...\n", "41 00 00 00", "WinDbg db", "", 0, "",
     GapRule::Stop, 0, std::uint8_t{0}},
    // WinDbg shows '?' in the ASCII column for memory it could not read.
    {"windbg_unreadable_filled_question_marks", "windbg",
     "00401000  41 42 ?? ?? 45 46 47 48-?? 4a 4b 4c 4d 4e 4f 50  AB??EFGH?JKLMNOP\n", "41 42 00 00 45 46 47 48 00 4a 4b 4c 4d 4e 4f 50",
     "WinDbg db", "", 0, "", GapRule::Stop, 0, std::uint8_t{0}},
    {"windbg_dd_unreadable_filled_question_marks", "windbg", "00401000  44434241 ????????  ABCD????\n",
     "41 42 43 44 ff ff ff ff", "WinDbg dc", "", 0, "", GapRule::Stop, 0, std::uint8_t{0xff}},
    {"windbg_question_mark_for_a_readable_byte", "windbg", "00401000  41 42 ?? 44  A???\n", "41 42 00 44", "WinDbg db", "", 0,
     "the ASCII column shows '?' for byte 42", GapRule::Stop, 0, std::uint8_t{0}},
    // Lines laid out like the line before them, with what only the long way reads.
    {"unreadable_in_a_line_laid_out_like_the_last", "windbg",
     "00401000  41 42 43 44 45 46 47 48-49 4a 4b 4c 4d 4e 4f 50  ABCDEFGHIJKLMNOP\n"
     "00401010  41 42 43 44 45 46 47 48-49 4a 4b 4c 4d 4e 4f 50  ABCDEFGHIJKLMNOP\n"
     "00401020  41 42 43 44 45 46 47 48-49 4a 4b 4c 4d 4e ?? 50  ABCDEFGHIJKLMN?P\n",
     "", "", "unreadable memory", 3},
    {"hex_looking_columns_in_lines_of_one_layout", "xxd",
     "00000000: 4142 4344  ABCD\n00000004: 6361 6665  cafe\n00000008: 3132 3334  1234\n",
     "41 42 43 44 63 61 66 65 31 32 33 34", "xxd"},
    {"gdb_x_xb_with_symbols_and_tabs", "auto",
     "(gdb) x/12xb &data\n0x4020 <data>:\t0xc1\t0xb8\t0x4e\t0x2f\t0x01\t0x02\t0x03\t0x04\n"
     "0x4028 <data+8>:\t0x05\t0x06\t0x07\t0x08\n",
     "c1 b8 4e 2f 01 02 03 04 05 06 07 08", "gdb x/xb"},
    {"gdb_x_xw_cpp_symbol_with_blanks", "gdb",
     "0x4020 <ns::table<int, char>+8>:\t0x2f4eb8c1\t0x04030201\n", "c1 b8 4e 2f 01 02 03 04", "gdb x/xw"},
    {"gdb_x_xg", "auto", "0x4020 <data>:\t0x040302012f4eb8c1\n", "c1 b8 4e 2f 01 02 03 04", "gdb x/xg"},
    {"gdb_print_repeats", "auto", "$1 = {0xc1, 0xb8, 0x0 <repeats 20 times>, 0x48}\n",
     "c1 b8 " + repeat("00", 20) + "48", "gdb p/x"},
    {"gdb_print_over_lines", "gdb", "$1 = {0x1, 0x2,\n  0x3, 0xff <repeats 3 times>}\n", "01 02 03 ff ff ff", "gdb p/x"},
    {"gdb_print_cut_short", "gdb", "$1 = {0x1, 0x2...}\n", "", "", "set print elements unlimited", 1},
    {"lldb_memory_read", "auto",
     "(lldb) memory read &data\n0x555555558020: c1 b8 4e 2f 01 02 03 04 05 06 07 08 09 0a 0b 0c  ..N/............\n"
     "0x555555558030: 0d 0e                                            ..\n",
     "c1 b8 4e 2f 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e", "lldb memory read"},
    {"lldb_memory_read_fx_words", "lldb", "0x555555558020: 0x2f4eb8c1 0x04030201\n", "c1 b8 4e 2f 01 02 03 04",
     "lldb memory read -fx"},
    {"xxd_default", "auto",
     "00000000: 4865 6c6c 6f2c 2077 6f72 6c64 2120 4865  Hello, world! He\n00000010: 6c6c 6f0a                                llo.\n",
     "48 65 6c 6c 6f 2c 20 77 6f 72 6c 64 21 20 48 65 6c 6c 6f 0a", "xxd"},
    {"xxd_e_told_by_ascii", "auto", "00000000: 6c6c6548 77202c6f 646c726f       21  Hello, world!\n",
     "48 65 6c 6c 6f 2c 20 77 6f 72 6c 64 21", "xxd -e"},
    {"xxd_g4_told_by_ascii", "auto", "00000000: 48656c6c 6f2c2077 6f726c64 21        Hello, world!\n",
     "48 65 6c 6c 6f 2c 20 77 6f 72 6c 64 21", "xxd"},
    {"xxd_groups_without_ascii_ask", "auto", "00000000: 01020304 05060708\n", "", "", "ambiguous xxd groups", 1},
    {"xxd_groups_endian_big", "xxd", "00000000: 01020304 05060708\n", "01 02 03 04 05 06 07 08", "xxd", "", 0, "",
     GapRule::Stop, 0, {}, Endian::Big},
    {"xxd_groups_endian_little", "xxd", "00000000: 01020304 05060708\n", "04 03 02 01 08 07 06 05", "xxd -e", "", 0, "",
     GapRule::Stop, 0, {}, Endian::Little},
    {"xxd_decimal_offsets", "auto",
     "00000000: 0001 0203 0405 0607 0809 0a0b 0c0d 0e0f  ................\n00000016: 1011                                     ..\n",
     kSixteen + " 10 11", "xxd"},
    {"xxd_hex_looking_ascii_column_collapsed", "xxd", "00000000: 6361 6665 cafe\n00000004: 6265 6164 bead\n",
     "63 61 66 65 62 65 61 64", "xxd"},
    // Last bytes that could be read as a column, but show other bytes: no column.
    {"trivo_short_line_without_column", "trivo", "00401000  55 8B EC\n00401003  6A 00\n", "55 8b ec 6a 00", "Trivo data"},
    {"hex_looking_last_bytes_without_column", "auto", "0x0000: 55 8b ec\n", "55 8b ec", ""},
    {"xxd_all_zero_lines_star", "auto",
     "00000000: 0000 0000 0000 0000 0000 0000 0000 0000  ................\n*\n00000030: 4142                                     AB\n",
     repeat("00", 48) + "41 42", "xxd"},
    {"xxd_ascii_contradiction_warns", "xxd", "00000000: 4142 4344  ABCE\n", "41 42 43 44", "xxd", "", 0,
     "shows 'E' for byte 44"},
    {"xxd_ascii_contradiction_strict", "xxd", "00000000: 4142 4344  ABCE\n", "", "", "shows 'E' for byte 44", 1, "",
     GapRule::Stop, 0, {}, Endian::Auto, true},
    {"plain_hex_forms", "auto", "55 8B EC\n558BEC\n", "55 8b ec 55 8b ec", "hex"},
    {"hex_escapes_and_c_list", "hex", "\\x55\\x8b\nconst unsigned char data[3] = { 0x55, 0x8B, 0xEC };\n",
     "55 8b 55 8b ec", "hex", "", 0, "", GapRule::Stop, 0, {}, Endian::Auto, false, true},
    {"hex_tables_of_today", "hex", "db 055h,08Bh\n BYTE table[2] = {0x55,0x8B}\ntable[1] := $55;\ntable(2) = &H8B\n",
     "55 8b 55 8b 55 8b", "hex", "", 0, "", GapRule::Stop, 0, {}, Endian::Auto, false, true},
    {"hex_string_literal", "hex", "data = b\"\\x55U\\n\" \"\\x00\"\n", "55 55 0a 00", "hex"},
    {"hex_escape_before_hex_digit", "hex", "\"\\x41BC\"\n", "", "", "read '\\x41B", 1},
    // What a table holds besides its values is accounted for; nothing else is passed over.
    {"hex_table_declarations_and_lengths", "hex",
     "#[allow(non_upper_case_globals)]\nconst\n  data: array of Byte = [\n$55, $8B\n];\ndata:\n    .byte 0x0A\n"
     "    .set data_len, . - data\nx LABEL BYTE\n db 0ECh\nx_len EQU $ - x\nconst size_t n = sizeof x - 1;\n",
     "55 8b 0a ec", "hex", "", 0, "", GapRule::Stop, 0, {}, Endian::Auto, false, true},
    {"hex_java_strings_and_casts", "hex",
     "byte[] d = java.util.HexFormat.of().parseHex(String.join(\"\",\n    \"558B\" +\n    \"0A\"));\n"
     "byte[] e = { (byte) 0xEC, 0x41.toByte() };\nchar s[] = \"55\";\n",
     "55 8b 0a ec 41 35 35", "hex", "", 0, "", GapRule::Stop, 0, {}, Endian::Auto, false, true},
    {"hex_kotlin_raw_string", "hex", "val d: ByteArray = arrayOf(\n    \"\"\"\n    558B\n    \"\"\",\n    \"\"\"\n    EC\n"
     "    \"\"\"\n).joinToString(\"\").filter { !it.isWhitespace() }.chunked(2).map { it.toInt(16).toByte() }.toByteArray()\n",
     "55 8b ec", "hex"},
    // "DB" is a byte, but for the assembler's db before prefixed values.
    {"hex_bare_db_is_a_byte", "hex", "26 DB 40\nDB 40\n55 db\nDB DB\n", "26 db 40 db 40 55 db db db", "hex"},
    {"hex_bare_db_after_prefixed_values_is_an_error", "hex", "0x55, DB\n", "", "", "'DB'", 1},
    {"hex_prose_line_is_an_error", "hex", "55 8B\nsee the table below\n0x55\n", "", "", "not a line of hex", 2},
    {"hex_word_between_values_is_an_error", "hex", "{ 0x55, zz, 0x8B }\n", "", "", "'zz'", 1},
    {"hex_word_before_values_without_declaration", "hex", "55 8B\nmov 0x55\n", "", "", "'mov'", 2},
    {"hex_bare_hex_before_prefixed_values", "hex", "ab 0x55\n", "", "", "'ab'", 1},
    {"hex_bare_hex_after_equals", "hex", "x = 55 8B\n", "", "", "bare hex after '=': '55'", 1},
    {"hex_xxd_include_with_its_length", "hex", "unsigned char d[] = {\n  0x55, 0x8b\n};\nunsigned int d_len = 2;\n",
     "55 8b", "hex"},
    {"hex_words_after_a_string", "hex", "x = \"AB\" junk\n", "", "", "'junk'", 1},
    {"hex_raw_string_holding_words", "hex", "\"\"\"\n55\nnot hex\n\"\"\"\n", "", "", "raw string", 3},
    {"hex_string_in_parse_hex_not_hex", "hex", "d = parseHex(String.join(\"\",\n\"5G\"));\n", "", "", "hex digit", 2},
    {"hexdump_star_and_length", "auto",
     "00000000  41 41 41 41 41 41 41 41  41 41 41 41 41 41 41 41  |AAAAAAAAAAAAAAAA|\n*\n"
     "00000030  42                                                |B|\n00000031\n",
     repeat("41", 48) + "42", "hexdump -C"},
    {"hexdump_pipe_in_ascii_column", "hexdump", "00000000  7c 41 7c                                          ||A||\n00000003\n",
     "7c 41 7c", "hexdump -C"},
    {"hexdump_collapsed_blanks", "auto",
     "00000000 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 |ABCDEFGHIJKLMNOP|\n00000010 51 |Q|\n00000011\n",
     "41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 51", "hexdump -C"},
    {"star_without_address_after_it", "hexdump", "00000000  41 41  |AA|\n*\n", "", "", "'*' with no address after it",
     2},
    {"length_line_beyond_bytes", "hexdump", "00000000  41 41  |AA|\n00000004\n", "", "", "bytes missing at the end",
     2},
    {"od_hex_with_characters", "auto",
     "000000 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f  >................<\n*\n000020 41  >A<\n000021\n",
     kSixteen + " " + kSixteen + " 41", "od -t x1"},
    {"od_decimal_offsets", "auto", "0000000 " + kSixteen + "\n0000016 41 42\n0000018\n", kSixteen + " 41 42",
     "od -t x1"},
    // od's other types, as od prints "Hello, world!\x80\xff\n": the width of
    // the fields tells the type; values wider than a byte need their order.
    {"od_words_need_a_byte_order", "auto", "000000 6548 6c6c 2c6f 7720 726f 646c 8021 0aff\n000010\n", "", "",
     "byte order", 1},
    {"od_words_of_one_line_need_a_byte_order", "auto", "000000 6261\n000002\n", "", "", "byte order", 1},
    {"od_words_little_endian", "auto", "000000 6548 6c6c 2c6f 7720 726f 646c 8021 0aff\n000010\n", kHelloOd, "od -t x2",
     "", 0, "", GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"od_words_big_endian", "od", "000000 6548 6c6c\n000004\n", "65 48 6c 6c", "od -t x2", "", 0, "", GapRule::Stop, 0,
     std::nullopt, Endian::Big},
    {"od_words_ordered_by_their_characters", "auto",
     "000000 6548 6c6c 2c6f 7720 726f 646c 8021 0aff  >Hello, world!...<\n000010\n", kHelloOd, "od -t x2"},
    {"od_double_words", "auto", "000000 6c6c6548 77202c6f 646c726f 0aff8021\n000010\n", kHelloOd, "od -t x4", "", 0, "",
     GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"od_quad_words", "auto", "000000 77202c6f6c6c6548 0aff8021646c726f\n000010\n", kHelloOd, "od -t x8", "", 0, "",
     GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"od_unsigned_decimal", "auto",
     "000000  72 101 108 108 111  44  32 119 111 114 108 100  33 128 255  10\n000010\n", kHelloOd, "od -t u1"},
    {"od_signed_decimal", "auto",
     "000000   72  101  108  108  111   44   32  119  111  114  108  100   33 -128   -1   10\n000010\n", kHelloOd,
     "od -t d1"},
    {"od_octal", "auto", "000000 110 145 154 154 157 054 040 167 157 162 154 144 041 200 377 012\n000010\n", kHelloOd,
     "od -t o1"},
    {"od_decimal_or_octal_is_not_told", "auto",
     "0000000 110 110 110 110 110 110 110 110 110 110 110 110 110 110 110 110\n0000016 110 110 110 110\n0000020\n", "",
     "", "decimal (od -t u1) from octal", 1},
    {"od_decimal_told_by_a_later_line", "od", "0000000 110 111\n0000002  72\n0000003\n", "6e 6f 48", "od -t u1"},
    {"od_hex_offsets_with_a_line_cut_out", "od", "000000 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41\n"
     "000020 42 42\n000022\n", "", "", "gap", 2},
    // Wider than an offset the tools print alone: hex, as our --to hex of
    // bytes that start with zeros writes it.
    {"zeros_wider_than_an_offset_are_hex", "auto", "0000000000000029adbe\n", "00 00 00 00 00 00 00 29 ad be", "hex"},
    {"od_types_mixed", "od", "000000 48 65\n000002 6c6c\n000004\n", "", "", "another type", 2},
    {"od_words_without_addresses_are_no_windbg", "windbg", " 6c6c6548 77202c6f 646c726f 0aff8021\n", "", "",
     "not a WinDbg", 1},
    {"words_without_addresses_are_no_od_line", "auto",
     "e48348fc 00c0e8f0 51410000 41505251 56d23148 528b4865 8b485260 8b481852 4820528b 4a0fb772\n", "", "",
     "whether its first word is od's address", 1, "", GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"words_without_addresses_on_two_lines", "od",
     "e48348fc 00c0e8f0 51410000 41505251\n56d23148 528b4865 8b485260 8b481852\n", "", "", "no od address follows on",
     2, "", GapRule::Join, 0, std::nullopt, Endian::Little},
    {"od_addresses_as_wide_as_the_words", "od", "10000000 6c6c6548 77202c6f\n*\n10000010 646c726f\n10000014\n",
     "48 65 6c 6c 6f 2c 20 77 48 65 6c 6c 6f 2c 20 77 6f 72 6c 64", "od -t x4", "", 0, "", GapRule::Stop, 0, std::nullopt,
     Endian::Little},
    {"od_without_addresses_is_no_od", "od", " 6c6c6548 77202c6f 646c726f 0aff8021\n", "", "", "whether its first word is od's address", 1},
    {"r2_header_row_of_hex_digits", "auto",
     "[0x00000000]> px 10\n- offset -   0 1  2 3  4 5  6 7  8 9  A B  C D  E F  0123456789ABCDEF\n"
     "0x00000000  9090 9090 9090 9090 9090                 ..........\n",
     repeat("90", 10), "radare2 px"},
    {"wireshark_packets_follow_each_other", "auto",
     "0000  00 1a 2b 3c 4d 5e 00 11 22 33 44 55 08 00 45 00   ..+<M^..\"3DU..E.\n0010  00 28                                             .(\n\n"
     "0000  ff ee                                             ..\n",
     "00 1a 2b 3c 4d 5e 00 11 22 33 44 55 08 00 45 00 00 28 ff ee", "Wireshark hex dump"},
    {"wireshark_frames_only_of_several_data_sources", "auto",
     "0000  aa bb                                             ..\n\n"
     "Frame (18 bytes):\n0000  " + kSixteen + "   ................\n0010  41 42                                             AB\n"
     "Reassembled TCP (3 bytes):\n0000  0e 0f 41                                          ..A\n",
     "aa bb " + kSixteen + " 41 42", "Wireshark hex dump", "", 0, "'Reassembled TCP (3 bytes)' left out"},
    {"wireshark_frame_short_of_its_header", "wireshark",
     "Frame (20 bytes):\n0000  " + kSixteen + "   ................\n0010  41 42                                             AB\n\n",
     "", "", "'Frame (20 bytes)' is followed by 18 bytes", 1},
    // objdump -s: its headers, groups of four bytes as in memory, each section's own lines.
    {"objdump_s", "auto",
     "\nout.o:     file format elf64-x86-64\n\nContents of section .data:\n"
     " 0000 48656c6c 6f2c2077 6f726c64 210a00ff  Hello, world!...\n"
     " 0010 31322063 616665                      12 cafe         \n",
     "48 65 6c 6c 6f 2c 20 77 6f 72 6c 64 21 0a 00 ff 31 32 20 63 61 66 65", "objdump -s"},
    {"objdump_sections_joined_and_file_offsets", "objdump",
     "Contents of section .text:  (Starting at file offset: 0x40)\n 0000 554889e5 8b050000 00005dc3           UH........].    \n"
     "Contents of section .data:  (Starting at file offset: 0x4c)\n 0000 05000000                             ....            \n",
     "55 48 89 e5 8b 05 00 00 00 00 5d c3 05 00 00 00", "objdump -s", "", 0, "", GapRule::Join},
    {"objdump_sections_apart_stop", "auto",
     "Contents of section .interp:\n 0318 2f6c6962 36342f6c 642d6c69 6e75782d  /lib64/ld-linux-\n"
     " 0328 7838362d 36342e73 6f2e3200           x86-64.so.2.    \n"
     "Contents of section .note.ABI-tag:\n 0338 04000000                             ....            \n",
     "", "", "gap: expected address 0334, found 0338", 5},
    {"objdump_short_line_inside_a_section", "objdump",
     "Contents of section .data:\n 0000 48656c6c 6f2c2077                    Hello, w        \n"
     " 0008 6f726c64 210a00ff 31322063 61666500  orld!...12 cafe.\n",
     "", "", "ends its section", 3, "", GapRule::Join},
    {"objdump_short_group_inside_a_line", "objdump",
     "Contents of section .data:\n 0000 48656c 6f2c2077                      Helo, w         \n", "", "",
     "shorter than four bytes", 2},
    {"objdump_section_header_with_a_blank_in_its_name", "objdump",
     "Contents of section .da ta:\n 0000 48656c6c                             Hell            \n", "", "",
     "not a objdump -s line", 1},
    {"windbg_dd_is_no_objdump_line", "objdump", "00401000  44434241 48474645  ABCDEFGH\n", "", "", "not a objdump -s line", 1},
    // x64dbg's dump copy: bytes beyond ASCII shown in Windows-1252.
    {"x64dbg_dump", "auto",
     "00007FF6A1B21000  55 8B EC 83 E4 F8 83 EC 34 53 56 57 8B 7D 08 85  U\u2039\u00EC\u0192\u00E4\u00F8\u0192\u00EC4SVW\u2039}.\u2026\n"
     "00007FF6A1B21010  FF 0F 84 A1 00 00 00 8B 45 10  \u00FF.\u201E\u00A1...\u2039E.\n",
     "55 8b ec 83 e4 f8 83 ec 34 53 56 57 8b 7d 08 85 ff 0f 84 a1 00 00 00 8b 45 10", "x64dbg dump"},
    {"x32dbg_dump", "auto",
     "00401000  4D 5A 90 00 03 00 00 00 04 00 00 00 FF FF 00 00  MZ..........\u00FF\u00FF..\n00401010  B8 00  \u00B8.\n",
     "4d 5a 90 00 03 00 00 00 04 00 00 00 ff ff 00 00 b8 00", "x64dbg dump"},
    {"x64dbg_column_contradicts_a_byte", "x64dbg",
     "00007FF6A1B21000  55 8B EC 83  U.\u00EDx\n", "55 8b ec 83", "x64dbg dump", "", 0,
     "the ASCII column shows '\u00ED' for byte EC (byte 3 of the line)"},
    {"x64dbg_line_lost", "auto",
     "00007FF6A1B21000  41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41  AAAAAAAAAAAAAAAA\n"
     "00007FF6A1B21020  42 42  BB\n", "", "", "gap: expected address 00007FF6A1B21010", 2},
    {"x64dbg_address_of_twelve_digits", "x64dbg", "7FF6A1B21000  41 42  AB\n", "", "", "not a x64dbg dump line", 1},
    // IDA's hex view: a segment's name before each address, two blanks after the 8th byte.
    {"ida_segments_apart_stop", "auto",
     ".text:00401000  55 8B EC 83 EC 10 53 56  57 8D 7D F0 B9 04 00 00  U.\u00EC.\u00EC.SVW.}\u00F0\u00B9...\n"
     ".data:00403000  41 42                                             AB\n",
     "", "", "gap: expected address 00401010, found 00403000", 2},
    {"ida_segments_joined", "ida",
     ".text:00401000  55 8B EC 83 EC 10 53 56  57 8D 7D F0 B9 04 00 00  U.\u00EC.\u00EC.SVW.}\u00F0\u00B9...\n"
     ".data:00403000  41 42                                             AB\n",
     "55 8b ec 83 ec 10 53 56 57 8d 7d f0 b9 04 00 00 41 42", "IDA hex view", "", 0, "", GapRule::Join},
    {"ida_bytes_without_value_stop", "ida", "seg000:00000000  41 42 ?? ??  AB  \n", "", "", "unreadable", 1},
    {"ida_bytes_without_value_filled", "ida", "seg000:00000000  41 42 ?? ??  AB  \n", "41 42 ff ff", "IDA hex view", "", 0, "",
     GapRule::Stop, 0, std::uint8_t{0xff}},
    {"ida_one_blank_after_the_eighth_byte", "ida",
     ".text:00401000  55 8B EC 83 EC 10 53 56 57 8D 7D F0 B9 04 00 00  U.\u00EC.\u00EC.SVW.}\u00F0\u00B9...\n", "", "",
     "no two blanks between the 8th and the 9th byte", 1},
    {"ida_segment_name_with_a_blank", "ida", "my seg:00401000  41 42  AB\n", "", "", "no IDA hex view lines found", 1},
    // PowerShell's Format-Hex: each object's offsets start at 0, its bytes follow the last one's.
    {"format_hex_objects_follow_each_other", "auto",
     "   Label: String (System.String) <4078B66C>\n\n          Offset Bytes                                           Ascii\n"
     "                 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
     "          ------ ----------------------------------------------- -----\n"
     "0000000000000000 66 6F 6F                                        foo\n\n   Label: Int32 (System.Int32) <2EB933C5>\n\n"
     "0000000000000000 01 00 00 00 72 04 00 00                         \uFFFD   r\uFFFD  \n",
     "66 6f 6f 01 00 00 00 72 04 00 00", "Format-Hex"},
    // Its last characters blanks for 00 bytes, trimmed away: a column cut short is not told
    // from it, so the line is refused, never read with other bytes.
    {"format_hex_blanks_of_the_last_line_trimmed", "format-hex",
     "0000000000000000 01 00 00 00 72 04 00 00                         \uFFFD   r\uFFFD\n", "", "",
     "not a Format-Hex line", 1},
    {"format_hex_label_lost", "format-hex",
     "0000000000000000 66 6F 6F                                        foo\n"
     "0000000000000000 01 00 00 00 72 04 00 00                         \uFFFD   r\uFFFD\n",
     "", "", "address goes backwards", 2},
    {"format_hex_windows_powershell", "auto",
     "           00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n\n"
     "00000000   25 50 44 46 2D 31 2E 35 0D 0A 25 B5 B5 B5 B5 0D %PDF-1.5..%\u00B5\u00B5\u00B5\u00B5.\n"
     "00000010   0A 31                                            .1\n",
     "25 50 44 46 2d 31 2e 35 0d 0a 25 b5 b5 b5 b5 0d 0a 31", "Format-Hex"},
    {"format_hex_column_contradicts_a_byte", "format-hex",
     "0000000000000000 41 42 43                                        ABD\n", "41 42 43", "Format-Hex", "", 0,
     "the ASCII column shows 'D' for byte 43"},
    {"format_hex_two_blanks_after_the_offset", "format-hex", "0000000000000000  41 42  AB\n", "", "",
     "not a Format-Hex line", 1},
    // tcpdump -X and -x: a packet line, then rows of two-byte groups; the
    // blank shows as '.'; each packet starts at offset 0 again.
    {"tcpdump_packets_follow_each_other", "auto",
     "12:00:00.000000 IP 10.0.0.1 > 10.0.0.2: ICMP echo request, length 64\n"
     "\t0x0000:  4865 6c6c 6f2c 2077 6f72 6c64 2180 ff0a  Hello,.world!...\n"
     "\t0x0010:  2061 62                                  .ab\n"
     "12:00:00.000001 IP truncated-ip - 3 bytes missing!\n\t0x0000:  3031 32                                  012\n",
     kHelloOd + " 20 61 62 30 31 32", "tcpdump -X"},
    {"tcpdump_times_of_each_kind_and_v_lines", "tcpdump",
     "reading from file c.pcap, link-type EN10MB (Ethernet), snapshot length 262144\n"
     "2026-12-15 12:00:00.000000 IP (tos 0x0, ttl 64, id 1, offset 0, flags [none], proto ICMP (1), length 20)\n"
     "    fe80::1.546 > ff02::1:2.547: [|icmp]\n\t0x0000:  4500 0014\n"
     "1734220800.000000 ARP, Request who-has 10.0.0.2 tell 10.0.0.1, length 28\n\t0x0000:  0001\n"
     "[Invalid header: caplen==0, len==0]\n00:00:00.000003 [|ether]\n\t0x0000:  ff\n",
     "45 00 00 14 00 01 ff", "tcpdump -x"},
    {"tcpdump_first_line_of_a_packet_lost", "auto",
     "12:00:00.000000 IP 10.0.0.1 > 10.0.0.2: ICMP\n\t0x0010:  4500 0014  E...\n", "", "",
     "the packet on line 1 starts at offset 0x0010", 2},
    // Rows that tcpdump's decoding shows before the dump of the whole
    // packet are passed over where their bytes are the packet's.
    {"tcpdump_rows_of_the_decoding_before_the_dump", "tcpdump",
     "12:00:00.000000 UNSUPPORTED\n\t0x0000:  0014 4142\n\t0x0000:  4500 0014 4142 4344 4546 4748 494a 4b4c\n"
     "\t0x0010:  4d\n",
     "45 00 00 14 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d", "tcpdump -x"},
    {"tcpdump_rows_from_offset_0_twice_of_other_bytes", "tcpdump",
     "12:00:00.000000 IP\n\t0x0000:  4500 0014\n\t0x0000:  4600 0014\n", "", "", "a packet line before this one may be lost",
     3},
    {"tcpdump_rows_at_offset_0_with_no_packet_line", "tcpdump",
     "12:00:00.000000 IP\n\t0x0000:  4500 0014\n\n12:00:00.000001 IP\n\t0x0000:  4500\n\t0x0000:  4600\n", "", "",
     "a packet line before this one may be lost", 6},
    {"tcpdump_line_lost_inside_a_packet", "tcpdump",
     "12:00:00.000000 IP\n\t0x0000:  " + repeat("4141", 8) + "\n\t0x0020:  4242\n", "", "", "gap", 3},
    {"tcpdump_one_byte_group_before_the_last", "tcpdump", "12:00:00.000000 IP\n\t0x0000:  4500 45 0014\n", "", "",
     "a group of one byte '45'", 2},
    {"tcpdump_packet_line_without_its_time", "tcpdump", "IP 10.0.0.1 > 10.0.0.2: ICMP\n\t0x0000:  4500 0014\n", "", "",
     "not a tcpdump", 1},
    // hexyl: a box of Unicode or ASCII lines; each byte's character shows
    // its kind, colours are taken out.
    {"hexyl_characters_of_each_kind", "auto",
     kHexylBorder + "\n|00000000| 00 09 0b 20 41 7f 80 ff |                         |0_\xE2\x80\xA2 A\xE2\x80\xA2"
     "\xC3\x97\xC3\x97|        |\n" + kHexylBorder + "\n",
     "00 09 0b 20 41 7f 80 ff", "hexyl"},
    {"hexyl_character_of_another_kind", "hexyl",
     kHexylBorder + "\n|00000000| 00 09 0b 20 41 7f 80 ff |                         |._\xE2\x80\xA2 A\xE2\x80\xA2"
     "\xC3\x97\xC3\x97|        |\n" + kHexylBorder + "\n",
     "00 09 0b 20 41 7f 80 ff", "hexyl", "", 0, "shows '.' for byte 00"},
    {"hexyl_in_colour_with_a_repeat", "auto",
     "\xE2\x94\x82\x1B[38;5;242m00000000\x1B[0m\xE2\x94\x82 \x1B[36m41 \x1B[0m\x1B[36m42 \x1B[0m" + std::string(18, ' ') +
     "\xE2\x94\x8A" + std::string(25, ' ') + "\xE2\x94\x82\x1B[36mA\x1B[0m\x1B[36mB\x1B[0m      \xE2\x94\x8A        \xE2\x94\x82\n",
     "41 42", "hexyl"},
    {"hexyl_escape_that_is_no_colour", "hexyl", "|00000000| 41 \x1B[2J                     |                         |A       |        |\n",
     "", "", "a terminal escape that is no colour", 1},
    {"hexyl_box_left_open", "hexyl",
     kHexylBorder + "\n|00000000| 41 42 43 44 45 46 47 48 | 49 4a 4b 4c 4d 4e 4f 50 |ABCDEFGH|IJKLMNOP|\n"
     "|00000010| 41 42 43 44 45 46 47 48 | 49 4a 4b 4c 4d 4e 4f 50 |ABCDEFGH|IJKLMNOP|\n",
     "", "", "is not closed", 3},
    {"hexyl_row_cut_inside_its_bytes", "hexyl",
     kHexylBorder + "\n|00000000| 41 42 43 44 45 46 47 48 | 49 4a 4b 4c 4d 4e 4f 50 |ABCDEFGH|IJKLMNOP|\n"
     "|00000010| 41 42 43\n" + kHexylBorder + "\n",
     "", "", "cut short", 3},
    {"hexyl_repeat_up_to_the_length_row", "auto",
     kHexylBorder + "\n|00000000| 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 |00000000|00000000|\n"
     "|*       |                         |                         |        |        |\n"
     "|00000030| 00 00                   |                         |00      |        |\n" + kHexylBorder + "\n",
     repeat("00", 50), "hexyl"},
    // hexdump's 16-bit words in the machine's byte order: --endian tells it.
    {"hexdump_words_little_endian", "auto", "0000000 6548 6c6c 2c6f 7720 726f 646c 8021 0aff\n0000010\n", kHelloOd,
     "hexdump", "", 0, "", GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"hexdump_x_big_endian", "hexdump",
     "0000000    4865    6c6c    6f2c    2077    6f72    6c64    2180    ff0a\n0000010\n", kHelloOd, "hexdump -x", "", 0,
     "", GapRule::Stop, 0, std::nullopt, Endian::Big},
    {"hexdump_d_little_endian", "auto",
     "0000000   25928   27756   11375   30496   29295   25708   32801   02815\n0000010\n", kHelloOd, "hexdump -d", "", 0,
     "", GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"hexdump_o_little_endian", "auto",
     "0000000  062510  066154  026157  073440  071157  062154  100041  005377\n0000010\n", kHelloOd, "hexdump -o", "", 0,
     "", GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"hexdump_x_needs_a_byte_order", "hexdump", "0000000    6548    6c6c\n0000004\n", "", "", "byte order", 1},
    {"hexdump_words_of_an_odd_length", "hexdump", "0000000 6548 006c\n0000003\n", "", "", "short of the bytes read", 2,
     "", GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"hexdump_d_over_sixteen_bits", "hexdump", "0000000   65536\n0000002\n", "", "", "over 65535", 1, "",
     GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"hexdump_words_in_fields_of_two_widths", "hexdump", "0000000 6548    6c6c\n0000004\n", "", "",
     "fields of different widths", 1, "", GapRule::Stop, 0, std::nullopt, Endian::Little},
    {"hexdump_x_after_default_lines", "hexdump", "0000000 6548 6c6c\n0000004    6548    6c6c\n0000008\n", "", "",
     "a hexdump -x line after hexdump lines", 2, "", GapRule::Stop, 0, std::nullopt, Endian::Little},
    // od -x and hexdump print the same words, od's offsets in octal: the
    // offsets tell them apart, or the reading stops where they cannot.
    {"od_x_offsets_in_octal", "auto",
     "0000000 6548 6c6c 2c6f 7720 726f 646c 8021 0aff\n0000020 6261 6463 6665 6867 6a69 6c6b 6e6d 706f\n0000040\n",
     kHelloOd + " 61 62 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70", "od -t x2", "", 0, "", GapRule::Stop, 0,
     std::nullopt, Endian::Little},
    {"hexdump_words_offsets_in_hex", "auto",
     "0000000 6548 6c6c 2c6f 7720 726f 646c 8021 0aff\n0000010 6261 6463 6665 6867 6a69 6c6b 6e6d 706f\n0000020\n",
     kHelloOd + " 61 62 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70", "hexdump", "", 0, "", GapRule::Stop, 0,
     std::nullopt, Endian::Little},
    {"hexdump_or_od_words_repeated_up_to_the_length", "auto",
     "0000000 6548 6c6c 2c6f 7720 726f 646c 8021 0aff\n*\n0000020\n", "", "", "ambiguous", 1, "", GapRule::Stop, 0,
     std::nullopt, Endian::Little},
    {"pwntools", "auto",
     "00000000  00 01 02 03  04 05 06 07  08 09 0a 0b  0c 0d 0e 0f  \xE2\x94\x82\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7"
     "\xE2\x94\x82\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xE2\x94\x82\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xE2\x94\x82\xC2\xB7"
     "\xC2\xB7\xC2\xB7\xC2\xB7\xE2\x94\x82\n*\n00000020  61 62 63                                          "
     "\xE2\x94\x82" "abc\xE2\x94\x82\n00000023\n",
     kSixteen + " " + kSixteen + " 61 62 63", "pwntools hexdump"},
    // Addresses that do not follow each other.
    {"gap_stops", "xxd", "00000000: 4142  AB\n00000010: 4344  CD\n", "", "",
     "gap: expected address 00000002, found 00000010", 2},
    {"gap_joined", "xxd", "00000000: 4142  AB\n00000010: 4344  CD\n", "41 42 43 44", "xxd", "", 0, "", GapRule::Join},
    {"gap_filled", "xxd", "00000000: 4142  AB\n00000004: 4344  CD\n", "41 42 ff ff 43 44", "xxd", "", 0, "",
     GapRule::Fill, 0xFF},
    {"overlap_stops", "trivo", "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n00401004  6A 00  j.\n", "", "",
     "overlap: expected address 00401008, found 00401004", 2},
    {"backwards_stops", "trivo", "00401008  55 8B  U.\n00401000  6A 00  j.\n", "", "",
     "address goes backwards: expected address 0040100A, found 00401000", 2},
    {"backwards_joined", "trivo", "00401008  55 8B  U.\n00401000  6A 00  j.\n", "55 8b 6a 00", "Trivo data", "", 0, "",
     GapRule::Join},
    // The text around a dump.
    {"crlf_lone_cr_tabs_and_no_last_line_end", "auto",
     "0:000> db 00401000\r\n00401000\t41 42 43 44 45 46 47 48-49 4a 4b 4c 4d 4e 4f 50  ABCDEFGHIJKLMNOP\r"
     "00401010  51 52  QR",
     "41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 51 52", "WinDbg db"},
    {"nothing_recognised", "auto", "hello there\n0x\n", "", "", "", 1},
    {"empty_text", "auto", "\n\n", "", ""},
};

// Holds no state of its own; gtest hands each instance one ReadCase through GetParam.
class ReadCaseTest : public testing::TestWithParam<ReadCase> {};

// Builds ReadOptions from the row and reads the text. It then either checks that the reading
// stopped with the expected message and line, or checks the collected bytes, the summary and the
// warnings, and finally reads the same text again in pieces.
TEST_P(ReadCaseTest, GivesTheBytesOrStopsAtTheLine)
{
    // A reference into kCases, which lives for the whole run, so no copy is needed.
    const ReadCase& c = GetParam();
    // Only the fields set below come from the row; any other option keeps its default value in
    // every case.
    ReadOptions options;
    options.from = c.from;
    options.gaps = c.gaps;
    options.gapFill = c.gapFill;
    // The row's field is named fill, but it sets the option for unreadable bytes, not the gap
    // filler, which is gapFill.
    options.unreadableFill = c.fill;
    options.endian = c.endian;
    options.strict = c.strict;
    options.joinTables = c.joinTables;
    // A fresh collector for each case, so that bytes from one row can never show up in the
    // comparison of another.
    ByteCollector out;
    std::vector<DumpWarning> warnings;
    // Keeps every warning in the order given, so that the count can be checked later: none when
    // the row gives no warning text, exactly one when it does.
    const auto warn = [&warnings](const DumpWarning& w) { warnings.push_back(w); };
    // nothing_recognised has an empty error yet must fail, so it is picked out by its name.
    // empty_text has neither and is expected to succeed, giving no bytes and a byte count of 0.
    const bool fails = !c.error.empty() || c.name == "nothing_recognised";
    if (fails) {
        try {
            readDump(c.text, options, out, warn);
            // Reached only when readDump returns instead of throwing. The failure is not fatal, so
            // control goes on to the return below.
            ADD_FAILURE() << "read without an error";
        } catch (const DumpError& error) {
            // A substring match on the message, so rows give only a distinctive part. With the
            // empty error of nothing_recognised, find returns 0 for any message, so that row
            // checks only the line.
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
            EXPECT_EQ(error.line(), c.errorLine) << error.what();
        }
        // Failing rows end here, so they never reach the byte, warning or piecewise checks below.
        // Any other exception type is not caught and fails the test through gtest.
        return;
    }
    // The same options and callback as for failing rows. The returned summary gives the byte count
    // and format name checked below.
    const DumpSummary summary = readDump(c.text, options, out, warn);
    // Compares every collected byte, in order, with the bytes that test::bytesOfHex gives for the
    // row's expected hex.
    EXPECT_EQ(out.bytes, test::bytesOfHex(c.bytes));
    // The summary's count must agree with what actually reached the collector, not just with the
    // expected hex.
    EXPECT_EQ(summary.byteCount, out.bytes.size());
    // Rows that leave format empty do not check the summary's format at all.
    if (!c.format.empty()) {
        EXPECT_EQ(summary.format, c.format);
    }
    if (c.warning.empty()) {
        // The streamed message is evaluated only when the expectation fails, that is, when
        // warnings holds at least one entry, so front() is never called on an empty vector here.
        EXPECT_TRUE(warnings.empty()) << warnings.front().message;
    } else {
        // An ASSERT rather than an EXPECT: when the count is wrong the test returns at once, so
        // front() below is never read from an empty vector. The piecewise check is then skipped
        // for that row.
        ASSERT_EQ(warnings.size(), 1u);
        // A substring match on the single warning. In xxd_ascii_contradiction_warns, the column
        // shows ABCE for the bytes 41 42 43 44, so the message must contain "shows 'E' for byte
        // 44" while the bytes are still read.
        EXPECT_NE(warnings.front().message.find(c.warning), std::string::npos) << warnings.front().message;
    }

    // The same text in chunks of every small size reads the same.
    test::expectSameInPieces(c.text, options, out.bytes, 7);
}

// Runs the test once for each row of kCases. gtest requires each generated test name to be unique
// and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReadCaseTest, testing::ValuesIn(kCases),
                         hexquill::test::CaseName());

} // namespace
