// Arrays of values wider than a byte in each language's and assembler's
// form: exact bytes in the order asked for, or a stop at the line naming
// what settles it (the byte order, the width, the length).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "tests/common/reading_checks.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

// One row of the table. An empty error means the reading must succeed and give exactly bytes.
// Otherwise the stop must name errorLine and remedy, and its message must contain error. Rows are
// built positionally, so a row that needs a later field must spell out every field before it.
struct WordsCase {
    std::string name;
    std::string text;
    Endian endian = Endian::Auto;
    std::string bytes = {}; // expected bytes in hex, when the reading succeeds
    std::string error = {}; // part of the message, when the reading stops
    // The line the stop must name. It stays 0 in rows that succeed, where it is never checked.
    std::uint64_t errorLine = 0;
    // The remedy the stop must offer. It is None where the message alone tells the user what to
    // change.
    DumpRemedy remedy = DumpRemedy::None;
    // The width given as an option, in bits (8, 32, 64 here). Without it the declaration, suffix
    // or digit count must settle the width.
    std::optional<unsigned> width = std::nullopt;
    // The byte count to read. For example, 5 over two dwords keeps all 4 bytes of the first and 1
    // byte of the second.
    std::optional<std::uint64_t> length = std::nullopt;
    // Lets a second declared table add its bytes after the first instead of stopping the reading.
    bool joinTables = false;
    // Such rows are checked only under words, because under auto the text could be taken as
    // another format.
    bool wordsOnly = false; // a text of plain hex's under auto
};

// Lets gtest print a failing row by its name rather than dumping the struct's bytes.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

// Short names keep each row on one line. Unsaid is Auto, meaning neither the text nor the options
// give the byte order.
constexpr Endian L = Endian::Little;
constexpr Endian B = Endian::Big;
constexpr Endian Unsaid = Endian::Auto;

// Example: "c_unsigned_short" under L reads 0x1234 as 34 12 and 0x5678 as 78 56. Rows that give a
// width or length but must succeed still pass "" and 0 before it, for the positional order.
const std::vector<WordsCase> kCases = {
    // The languages' declarations give the width; --endian the order.
    {"c_unsigned_short", "unsigned short a[] = {0x1234, 0x5678};\n", L, "34 12 78 56"},
    {"c_dwords_over_lines_big", "static const uint32_t data[] = {\n  0x11223344,\n  0xAABBCCDDU\n};\n", B,
     "11 22 33 44 aa bb cc dd"},
    {"c_ulonglong_suffix", "unsigned long long x[] = {0x0011223344556677ULL};\n", L, "77 66 55 44 33 22 11 00"},
    {"msvc_unsigned_int64", "unsigned __int64 x[] = { 0x1122334455667788i64 };\n", B, "11 22 33 44 55 66 77 88"},
    {"windows_dword_decimal", "DWORD d[2] = { 1, 4294967295 };\n", L, "01 00 00 00 ff ff ff ff"},
    {"c_signed_negative", "int16_t s[] = { -1, -32768, 32767 };\n", B, "ff ff 80 00 7f ff"},
    {"csharp_new_uint", "uint[] x = new uint[] { 0x11223344, 0x55667788, };\n", L, "44 33 22 11 88 77 66 55"},
    {"csharp_ulong_ul", "ulong[] x = { 0x0102030405060708UL };\n", B, "01 02 03 04 05 06 07 08"},
    {"java_long_array", "long[] x = {0x1122334455667788L, -1L};\n", B,
     "11 22 33 44 55 66 77 88 ff ff ff ff ff ff ff ff"},
    {"java_int_negative_decimal", "int[] x = { -2, 0x7FFFFFFF };\n", B, "ff ff ff fe 7f ff ff ff"},
    {"java_short_array", "short[] s = {\n    0x1234, -2\n};\n", L, "34 12 fe ff"},
    {"rust_u16_with_suffix_and_separator", "let d: [u16; 2] = [0x1234u16, 0x5_678];\n", B, "12 34 56 78"},
    {"rust_static_u64", "static D: [u64; 1] = [\n    0xDEAD_BEEF_0000_0001,\n];\n", L,
     "01 00 00 00 ef be ad de"},
    {"go_slice", "d := []uint32{0x11223344, 0xAABBCCDD}\n", L, "44 33 22 11 dd cc bb aa"},
    {"go_array_counted", "var d = [2]uint16{0x0102, 0x0304}\n", B, "01 02 03 04"},
    {"pascal_word_range", "const A: Array [1..2] of Word = ($1234, $5678);\n", B, "12 34 56 78"},
    {"delphi_const_block", "const\n  D: array[0..0] of Cardinal = (\n    $DEADBEEF\n  );\n", L, "ef be ad de"},
    {"pascal_int64_negative", "const Q: array[0..0] of Int64 = (-2);\n", B, "ff ff ff ff ff ff ff fe"},
    // Assemblers: a directive per line, a label before.
    {"nasm_dd_with_comment", "data:\n    dd 0x11223344, 0AABBCCDDh ; two\n    dw 1\n", L,
     "44 33 22 11 dd cc bb aa 01 00"},
    {"masm_dword_label", "table DWORD 11223344h, 0AABBCCDDh\n        DWORD 1\n", B,
     "11 22 33 44 aa bb cc dd 00 00 00 01"},
    {"gas_sections_pass_over", "\t.section .rodata\n\t.align 4\n\t.globl d\nd:\n\t.long 0x11223344\n\t.quad 1\n", L,
     "44 33 22 11 01 00 00 00 00 00 00 00"},
    {"gas_word_needs_a_width", ".word 0x1234\n", L, "", "GAS's .word", 1, DumpRemedy::ChooseWidth},
    {"gas_word_with_a_width", ".word 0x1234\n", L, "34 12 00 00", "", 0, DumpRemedy::None, 32},
    {"alignment_between_values", "d:\n  dd 1\n  align 8\n  dd 2\n", L, "", "alignment", 3},
    // Python's struct format gives width and order.
    {"struct_pack_little", "data = struct.pack('<4I', 1, 2, 3, 0x11223344)\n", Unsaid,
     "01 00 00 00 02 00 00 00 03 00 00 00 44 33 22 11"},
    {"struct_pack_big_mixed_and_pad", "d = struct.pack('>Hxq', 0x1234, -2)\n", Unsaid,
     "12 34 00 ff ff ff ff ff ff ff fe"},
    {"struct_pack_network_over_lines", "d = struct.pack('!2L',\n    1,\n    2)\n", Unsaid,
     "00 00 00 01 00 00 00 02"},
    {"struct_pack_pad_after_the_last_value", "d = struct.pack('>Hxx', 0x1234)\n", Unsaid, "12 34 00 00"},
    {"struct_pack_native_aligns", "d = struct.pack('@HI', 1, 2)\n", L, "01 00 00 00 02 00 00 00"},
    {"struct_pack_native_order_unsaid", "d = struct.pack('=H', 1)\n", Unsaid, "", "byte order", 1,
     DumpRemedy::ChooseByteOrder},
    {"struct_pack_native_long", "d = struct.pack('L', 1)\n", L, "", "4 or 8 bytes", 1},
    {"struct_pack_order_contradicted", "d = struct.pack('<H', 1)\n", B, "", "contradicts", 1},
    {"struct_pack_too_few_values", "d = struct.pack('<3H', 1, 2)\n", Unsaid, "", "more values", 1},
    {"struct_pack_too_many_values", "d = struct.pack('<H', 1, 2)\n", Unsaid, "", "more values than", 1},
    {"struct_pack_float_code", "d = struct.pack('<f', 1)\n", Unsaid, "", "not an integer", 1},
    // A bare list shows its width by its digits, never its byte order.
    {"bare_dwords", "0x11223344, 0xAABBCCDD,\n0x00000001\n", B, "11 22 33 44 aa bb cc dd 00 00 00 01"},
    {"bare_qwords", "0x0011223344556677, 0x8899AABBCCDDEEFF\n", L,
     "77 66 55 44 33 22 11 00 ff ee dd cc bb aa 99 88"},
    {"bare_dwords_without_an_order", "0x11223344, 0xAABBCCDD\n", Unsaid, "", "byte order", 1,
     DumpRemedy::ChooseByteOrder},
    {"bare_mixed_digits", "0x1122, 0xAABBCCDD\n", L, "", "width is not shown", 1, DumpRemedy::ChooseWidth},
    {"bare_digits_change_on_a_line", "0x11223344,\n0x1122\n", L, "", "the values before 8", 2,
     DumpRemedy::ChooseWidth},
    {"bare_mixed_digits_with_a_width", "0x1122, 0xAABBCCDD\n", L, "22 11 00 00 dd cc bb aa", "", 0,
     DumpRemedy::None, 32},
    {"bare_decimals", "1, 2, 3\n", L, "", "is decimal", 1, DumpRemedy::ChooseWidth, std::nullopt, std::nullopt,
     false, true},
    {"bare_bytes_with_width_8", "0x12, 0x34\n", Unsaid, "12 34", "", 0, DumpRemedy::None, 8},
    // Widths that are not settled, or that contradict.
    {"c_long_is_not_settled", "unsigned long d[] = { 1 };\n", L, "", "C's long", 1, DumpRemedy::ChooseWidth},
    {"c_long_with_a_width", "unsigned long d[] = { 1 };\n", L, "01 00 00 00 00 00 00 00", "", 0,
     DumpRemedy::None, 64},
    {"width_contradicts_the_type", "uint16_t d[] = { 1 };\n", L, "", "--width 32 contradicts", 1,
     DumpRemedy::None, 32},
    {"rust_suffix_contradicts_the_type", "let d: [u32; 1] = [1u16];\n", L, "", "32-bit values", 1},
    // Values that do not fit their type.
    {"value_wider_than_the_type", "uint16_t d[] = { 0x10000 };\n", L, "", "wider than 16 bits", 1},
    {"negative_in_an_unsigned_table", "uint32_t d[] = { -1 };\n", L, "", "unsigned", 1},
    {"decimal_beyond_a_signed_type", "short[] s = { 40000 };\n", L, "", "beyond 16 signed bits", 1},
    {"octal_looking_decimal", "uint32_t d[] = { 010 };\n", L, "", "leading zero", 1},
    {"values_without_a_comma", "uint32_t d[] = {\n  1 2\n};\n", L, "", "without a comma", 2},
    {"word_after_values", "uint32_t d[] = { 1, x };\n", L, "", "not a value: 'x'", 1},
    // Counts and lengths witness the values.
    {"count_above_the_values", "uint32_t d[2] = { 1, 2, 3 };\n", L, "", "declares 2 values and lists 3", 1},
    {"count_below_the_values", "unsigned int data[4] = { 0x11223344, 0xAABBCCDDU };\n", B, "",
     "--length 16 reads them", 1, DumpRemedy::GiveLength},
    {"count_filled_with_zeros_by_length", "unsigned int data[4] = { 0x11223344, 0xAABBCCDDU };\n", B,
     "11 22 33 44 aa bb cc dd 00 00 00 00 00 00 00 00", "", 0, DumpRemedy::None, std::nullopt, 16},
    {"pascal_range_lost_line", "const D: array[0..2] of Word = (\n  $0001,\n  $0003);\n", L, "", "declares 3", 3,
     DumpRemedy::GiveLength},
    {"padded_last_value_cut", "uint32_t d[] = { 0x44332211, 0x00000055 };\n", L, "11 22 33 44 55", "", 0,
     DumpRemedy::None, std::nullopt, 5},
    {"padding_that_is_not_zeros", "uint32_t d[] = { 0x44332211, 0x00000055 };\n", B, "", "cuts off 00 00 55", 1,
     DumpRemedy::None, std::nullopt, 5},
    {"length_cuts_whole_values", "uint32_t d[] = { 1, 2 };\n", L, "", "cuts whole values", 1, DumpRemedy::None,
     std::nullopt, 4},
    {"length_past_the_values", "uint32_t d[] = { 1 };\n", L, "", "past the 4 bytes", 1, DumpRemedy::None,
     std::nullopt, 5},
    {"length_beside_names_the_option", "uint32_t d[] = { 0x44332211, 0x55 };\nconst size_t d_len = 5;\n", L, "",
     "'d_len' says 5 bytes", 2, DumpRemedy::GiveLength},
    {"length_beside_and_given", "#define D_LEN 5\nuint32_t d[] = { 0x44332211, 0x55 };\n", L, "11 22 33 44 55",
     "", 0, DumpRemedy::None, std::nullopt, 5},
    {"length_beside_that_disagrees", "uint32_t d[] = { 1 };\nd_len = 9;\n", L, "", "says 9 bytes", 2},
    // One table unless asked for more; bytes are plain hex's.
    {"second_table", "uint16_t a[] = { 1 };\nuint16_t b[] = { 2 };\n", L, "", "a second table 'b'", 2,
     DumpRemedy::JoinTables},
    {"second_table_joined", "uint16_t a[] = { 1 };\nuint32_t b[] = { 2 };\n", L, "01 00 02 00 00 00", "", 0,
     DumpRemedy::None, std::nullopt, std::nullopt, true},
    {"paste_damage_crlf_tabs_no_last_end", "uint16_t a[] = {\r\n\t0x0102,\t0x0304 \r\n};", B, "01 02 03 04"},
};

// Each row of kCases becomes one instance of this test.
class WordsCaseTest : public testing::TestWithParam<WordsCase> {};

TEST_P(WordsCaseTest, ReadsTheBytesOrStopsAtTheLine)
{
    const WordsCase& c = GetParam();
    // Each row is read twice: once with words named as the format, and once under auto, which must
    // reach the same bytes.
    for (const char* from : {"words", "auto"}) {
        SCOPED_TRACE(from);
        // This skip happens before any reading, so a wordsOnly row is never read under auto at
        // all.
        if (c.wordsOnly && std::string(from) == "auto")
            continue;
        // The options are rebuilt on each pass, so the only difference between the two readings is
        // the from field.
        ReadOptions options;
        options.from = from;
        options.endian = c.endian;
        options.width = c.width;
        options.length = c.length;
        options.joinTables = c.joinTables;
        // An empty error marks a row whose reading must succeed.
        if (c.error.empty()) {
            ByteCollector out;
            EXPECT_NO_THROW(readDump(c.text, options, out));
            EXPECT_EQ(test::hexOf(out.bytes), c.bytes);
            // The bytes checked here come from the reading just above. The 5 is passed to the
            // shared helper as given.
            test::expectSameInPieces(c.text, options, out.bytes, 5);
            // Skips the stop checks, which belong only to rows that must fail.
            continue;
        }
        // The reading is run to its stop, and the stop's error is then inspected.
        const test::ReadingStop stop = test::readToTheStop(c.text, options);
        // ASSERT ends this instance if nothing stopped the reading, so the dereferences below
        // never touch an empty error.
        ASSERT_TRUE(stop.error);
        // Auto may read such a text as another format or find none.
        if (std::string(from) == "auto")
            continue;
        // The row holds only a fragment of the message, so the check is a substring search. The
        // full message is printed on failure.
        EXPECT_NE(std::string(stop.error->what()).find(c.error), std::string::npos) << stop.error->what();
        EXPECT_EQ(stop.error->line(), c.errorLine) << stop.error->what();
        EXPECT_EQ(stop.error->remedy(), c.remedy) << stop.error->what();
    }
}

// CaseName names each instance after its row, so a failure shows which form broke.
INSTANTIATE_TEST_SUITE_P(Words, WordsCaseTest, testing::ValuesIn(kCases), hexquill::test::CaseName());

// Plain hex takes a declared table of wider values for none of its own:
// its digits would be read as bytes of another count.
TEST(WordsBesideHex, PlainHexRefusesTablesOfWiderValues)
{
    // Five declarations of wider values, in C, Windows, Java, Go and Pascal. Plain hex must refuse
    // each of them.
    for (const char* text : {"unsigned int data[] = {0x000000AB};\n", "DWORD d[] = { 0x55 };\n",
                             "long[] x = { 0x55L };\n", "d := []uint16{0x55}\n", "const D: array[0..0] of Word = ($55);\n"}) {
        SCOPED_TRACE(text);
        ReadOptions options;
        // Here hex is named as the format, which forces the question of what to do with the wider
        // values.
        options.from = "hex";
        const test::ReadingStop stop = test::readToTheStop(text, options);
        ASSERT_TRUE(stop.error);
        // The stop tells the user to name a format, and offers exactly one format: words.
        EXPECT_EQ(stop.error->remedy(), DumpRemedy::NameTheFormat);
        EXPECT_EQ(stop.error->formats(), std::vector<std::string>{"words"});
    }
}

// Byte tables stay plain hex's under auto; words reads them only when named.
TEST(WordsBesideHex, ByteTablesAreReadAsHexUnderAuto)
{
    // Byte tables written as a C declaration, a bare list and an assembler db line. Each must give
    // 12 34 whichever format is named.
    for (const char* text : {"unsigned char d[] = { 0x12, 0x34 };\n", "0x12, 0x34\n", "data:\n  db 0x12, 0x34\n"}) {
        SCOPED_TRACE(text);
        for (const char* from : {"auto", "words"}) {
            ReadOptions options;
            options.from = from;
            ByteCollector out;
            const DumpSummary summary = readDump(text, options, out);
            EXPECT_EQ(test::hexOf(out.bytes), "12 34");
            // The bytes match in both passes, but the summary shows which reader took the text:
            // hex under auto, words only when it was named.
            EXPECT_EQ(summary.format, std::string(from) == "auto" ? "hex" : "words");
        }
    }
}

} // namespace
