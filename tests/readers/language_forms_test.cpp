// Plain hex beside the forms of the languages: a bare number is hex in dump
// text and decimal in a language's table; every assignment is a table read,
// a length checked, or a refusal; a second table is read only when asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "tests/common/test_names.h"
#include "tests/common/reading_checks.h"

using namespace hexquill;

namespace {

struct FormCase {
    std::string name;
    std::string text;
    std::string bytes = {};     // expected bytes in hex, when the reading succeeds
    std::string error = {};     // part of the message, when the reading stops
    std::uint64_t errorLine = 0;
    bool joinTables = false;
    bool hexOnly = false;       // the text is another reader's to take or refuse under auto
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

const std::vector<FormCase> kCases = {
    // Numbers follow their language.
    // Under auto a bare list of digits also reads as Rust's {:x?}: ambiguous.
    {"python_list_is_decimal", "[48, 65, 66]\n", "30 41 42", "", 0, false, true},
    {"python_bytes_of_decimals", "data = bytes([85, 139, 236])\n", "55 8b ec"},
    {"decimals_and_hex_mixed_in_a_list", "x = bytes([1, 2, 0x41])\n", "01 02 41"},
    {"c_table_of_decimals_over_lines", "const unsigned char d[] = {\n    85, 139,\n    236\n};\n", "55 8b ec"},
    {"lone_decimal_inside_brackets", "data = [\n66\n]\n", "42"},
    {"nasm_db_of_one_decimal_after_its_label", "data:\n    db 85\n    db 139\n", "55 8b"},
    {"dump_text_is_hex", "10 20 30\n", "10 20 30"},
    {"binary_and_octal_literals", "x = bytes([0b1010, 0o17, 0B1, 0O377])\n", "0a 0f 01 ff"},
    {"binary_digit_out_of_its_base", "x = [0b102]\n", "", "not data after '=': '0b102'", 1},
    {"over_a_byte", "[48, 300]\n", "", "'300' is wider than a byte", 1},
    {"leading_zero_is_octal_in_c", "{ 010, 1 }\n", "", "leading zero", 1},
    {"hex_without_prefix_in_a_list", "{ 55, 8B }\n", "", "'8B'", 1},
    {"commas_and_blanks_mixed", "10, 20 30\n", "", "values without commas: '20' and '30'", 1},
    {"blank_separated_inside_a_table", "data = [\n  10 20\n]\n", "", "values without commas", 2},
    // Negative values only where the table holds signed bytes.
    // Under auto it is Java's Arrays.toString.
    {"negative_without_a_signed_form", "[-4, 72]\n", "", "negative value '-4'", 1, false, true},
    {"java_byte_array_of_negatives", "byte[] d = { -4, 72, -117 };\n", "fc 48 8b"},
    {"kotlin_byte_array_of_negatives", "val d = byteArrayOf(\n    -4, 72\n)\n", "fc 48"},
    {"java_cast", "x = { (byte) -4, 72 }\n", "fc 48"},
    {"byte_array_both_signed_and_unsigned", "byte[] d = { -4, 200 };\n", "", "beyond a signed byte", 1},
    {"python_bytes_refuses_negatives", "d = bytes([-1])\n", "", "negative value", 1},
    {"go_byte_slice_is_not_a_cast", "d := []byte{-1}\n", "", "negative value", 1},
    // Plain hex takes bytes, not words or addresses.
    {"address_beside_words", "0000000 6261 000a\n", "", "words of 7 digits", 1},
    // Under auto a reader of addresses and words may take it.
    {"words_wider_than_a_byte", "e48348fc 00c0e8f0\n", "", "words of 8 digits", 1, false, true},
    {"one_stream_of_pairs", "e48348fc00c0e8f0\n", "e4 83 48 fc 00 c0 e8 f0"},
    // String literals follow their language.
    {"python_bytes_literal", "key = b'\\xde\\xad\\xbe\\xef'\n", "de ad be ef"},
    {"python_adjacent_literals_and_octal", "x = bytearray(b'\\x41' b\"B\\101\" b'\\n\\'')\n", "41 42 41 0a 27"},
    {"python_repr_of_a_bytearray", "bytearray(b'\\x00\"\\'\\\\AB\\t')\n", "00 22 27 5c 41 42 09"},
    {"python_comments", "# the key\nkey = bytes([1, 0x41])  # two bytes\n", "01 41"},
    {"node_buffer", "Buffer.from([65, 0x42])\n", "41 42"},
    {"rust_vec_with_suffixes", "let v: Vec<u8> = vec![1u8, 0x41];\n", "01 41"},
    {"kotlin_unsigned_bytes", "val d = ubyteArrayOf(200u, 0x41u)\n", "c8 41"},
    {"python_hex_escape_before_a_digit", "x = b'\\x41BC'\n", "41 42 43"},
    {"python_unknown_escape", "x = b'\\q'\n", "", "unknown escape", 1},
    {"python_non_ascii_in_bytes", "x = b'\xc3\xa9'\n", "", "not ASCII", 1},
    {"expression_that_is_not_data", "payload = b'A' * 4\n", "", "'* 4'", 1},
    {"literal_plus_a_call", "payload = b'A' + bytes([1])\n", "", "not a table value", 1},
    {"unknown_call", "k = foo(1, 2)\n", "", "'foo'", 1},
    {"python_str_is_not_bytes", "x = 'AB'\n", "", "not data after '='", 1},
    // Every assignment is read or refused.
    {"scalar_is_not_a_table", "x = 5\n", "", "a number, not a table", 1},
    {"second_table_stops", "a = b'AB'\nb = bytes([0x43])\n", "", "a second table 'b' after the table 'a'", 2},
    {"second_table_after_a_list", "data = bytes([0x55, 0x8B])\nkey = b'\\x01\\x02'\n", "",
     "a second table 'key' after the table 'data'", 2},
    {"values_after_a_closed_table", "[1, 2]\n[3]\n", "", "values after the end of the table of line 1", 2},
    {"dump_text_then_a_table", "55 8B\nd = [1]\n", "", "a second table 'd' after the table of line 1", 2},
    {"python_statement_ends_its_table", "a = b'AB'\nb'CD'\n", "", "values after the end of the table 'a'", 2},
    {"c_string_ends_at_its_semicolon", "const char d[] =\n  \"AB\"\n  \"CD\";\n\"EF\"\n", "",
     "values after the end of the table 'd'", 4},
    {"same_name_assigned_twice", "d = [1]\nd = [2]\n", "", "a second table 'd' after the table 'd'", 2},
    {"tables_joined", "a = b'AB'\nb = bytes([0x43])\ndata = bytes([0x55, 0x8B])\nkey = b'\\x01\\x02'\n",
     "41 42 43 55 8b 01 02", "", 0, true},
    {"length_that_agrees", "unsigned char d[] = {\n  0x55, 0x8b\n};\nunsigned int d_len = 2;\n", "55 8b"},
    {"length_that_disagrees", "unsigned char d[] = {\n  0x55, 0x8b\n};\nunsigned int d_len = 3;\n", "",
     "'d_len' says 3 bytes, 'd' holds 2", 4},
    {"names_made_from_the_table", "const char d[] = \"AB\";\nconst size_t d_len = sizeof d - 1;\n", "41 42"},
    {"elements_in_order", "table[1] := $55;\ntable[2] := $8B;\n", "55 8b"},
    {"element_out_of_order", "table(1) = &H55\ntable(3) = &H8B\n", "", "element 3 of 'table' where element 2", 2},
};

class FormCaseTest : public testing::TestWithParam<FormCase> {};

TEST_P(FormCaseTest, ReadsTheBytesOrStopsAtTheLine)
{
    const FormCase& c = GetParam();
    for (const char* from : {"hex", "auto"}) {
        SCOPED_TRACE(from);
        if (c.hexOnly && std::string(from) == "auto")
            continue;
        ReadOptions options;
        options.from = from;
        options.joinTables = c.joinTables;
        ByteCollector out;
        if (c.error.empty()) {
            EXPECT_NO_THROW(readDump(c.text, options, out));
            EXPECT_EQ(test::hexOf(out.bytes), c.bytes);
            // The same text in pieces of every small size reads the same.
            test::expectSameInPieces(c.text, options, out.bytes, 5);
            continue;
        }
        try {
            readDump(c.text, options, out);
            ADD_FAILURE() << "read without an error: " << test::hexOf(out.bytes);
        } catch (const DumpError& error) {
            // Auto-detection may name no format; the hex reader names the fault.
            if (std::string(from) == "hex") {
                EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
                EXPECT_EQ(error.line(), c.errorLine) << error.what();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, FormCaseTest, testing::ValuesIn(kCases),
                         hexquill::test::CaseName());

// A second table names the option that reads it.
TEST(SecondTable, NamesJoinTablesAsTheRemedy)
{
    ReadOptions options;
    options.from = "hex";
    const test::ReadingStop stop = test::readToTheStop("a = b'AB'\nb = b'C'\n", options);
    ASSERT_TRUE(stop.error);
    EXPECT_EQ(stop.error->remedy(), DumpRemedy::JoinTables);
}

} // namespace
