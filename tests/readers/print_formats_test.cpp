// The languages' prints of byte arrays (Go, Rust, Elixir, Java, JSON, .NET,
// Node, NSData, PowerShell, radare2's pc* and pca): each read named and through the detector, its
// values' bases and ranges checked, a print cut short or cut by the language
// refused at its line, a list of digits that reads as decimal and as hex
// refused as ambiguous, and one-line prints longer than a line is held read
// whole and in pieces.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "tests/common/reading_checks.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

struct PrintCase {
    std::string name;
    std::string from; // a format's name reads it named and through auto; "auto" alone
    std::string text;
    std::string bytes = {};   // in hex, when the reading succeeds
    std::string format = {};  // the summary's format, when given
    std::string error = {};   // part of the message, when the reading stops
    std::uint64_t errorLine = 0;
    std::vector<std::string> formats = {}; // the formats the error names, when given
    bool namedOnly = false;   // auto reads it otherwise (another format's, or ambiguous)
    bool joinTables = false;
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

const std::vector<PrintCase> kCases = {
    // Go: %#v in hex with 0x and no padding, %v in decimal between blanks.
    {"go_sharp_v", "go", "[]byte{0xfc, 0x48, 0x0, 0xa}\n", "fc 48 00 0a", "Go %#v"},
    {"go_v", "go", "[252 72 0 10]\n", "fc 48 00 0a", "Go %v"},
    {"go_v_empty", "go", "[]\n", ""},
    {"go_v_cut_short", "go", "[252 72\n", "", "", "does not end with ']'", 1},
    {"go_sharp_v_decimal_value", "go", "[]byte{0xfc, 72}\n", "", "", "bytes are hex there", 1, {}, true},
    {"go_v_over_a_byte", "go", "[252 256]\n", "", "", "more than a byte holds", 1},
    // Rust: {:x?} hex without 0x on one line; {:#x?} and {:#?} one value a line.
    {"rust_x", "rust", "[fc, 48, 0, a]\n", "fc 48 00 0a", "Rust {:x?}"},
    {"rust_pretty_hex", "rust", "[\n    0xfc,\n    0x48,\n]\n", "fc 48", "Rust {:#x?}"},
    {"rust_pretty_decimal_named", "rust", "[\n    252,\n    72,\n]\n", "fc 48", "Rust {:#?}", "", 0, {}, true},
    {"rust_pretty_decimal_auto_is_decimal", "auto", "[\n    252,\n    72,\n]\n", "fc 48", "JSON array"},
    {"rust_pretty_mixed_bases", "rust", "[\n    0xfc,\n    72,\n]\n", "", "", "decimal among hex values", 3},
    {"rust_x_with_0x_is_not_rust", "rust", "[0xfc, 0x48]\n", "", "", "without 0x on one line", 1, {}, true},
    {"rust_x_three_digits", "rust", "[fc, 148]\n", "", "", "one or two hex digits", 1, {}, true},
    // A list of digits alone reads as decimal and as Rust's hex, with other
    // bytes where a value is 10 or more; single digits read the same.
    {"digits_alone_are_ambiguous", "auto", "[10, 20]\n", "", "", "ambiguous", 1, {"json", "rust"}},
    {"digits_alone_named_json", "json", "[10, 20]\n", "0a 14", "JSON array", "", 0, {}, true},
    {"digits_alone_named_rust", "rust", "[10, 20]\n", "10 20", "Rust {:x?}", "", 0, {}, true},
    {"single_digits_agree", "auto", "[7, 8]\n", "07 08"},
    {"hex_letters_are_rust", "auto", "[10, 2b]\n", "10 2b", "Rust {:x?}"},
    {"three_digits_are_decimal", "auto", "[10, 200]\n", "0a c8", "JSON array"},
    {"go_single_value_is_ambiguous", "auto", "[65]\n", "", "", "ambiguous", 1, {"go", "rust"}},
    // JSON: decimal, pretty printed, Node's Buffer object.
    {"json_one_line", "json", "[252,72,131]\n", "fc 48 83", "JSON array"},
    {"json_pretty", "json", "[\n  252,\n  72\n]\n", "fc 48", "JSON array"},
    {"json_of_node_buffer", "json", "{\"type\":\"Buffer\",\"data\":[252,72,131]}\n", "fc 48 83", "JSON of a Node Buffer"},
    {"json_crlf_and_tabs", "json", "[252,\t72,\r\n\t131]\r\n", "fc 48 83", "JSON array"},
    {"json_over_a_byte", "json", "[252, 256]\n", "", "", "more than a byte holds", 1},
    {"json_leading_zero", "json", "[252, 072]\n", "", "", "does not start with 0", 1},
    {"json_negative_names_java", "json", "[72, -4]\n", "", "", "Java's Arrays.toString", 1, {"java"}, true},
    {"json_trailing_comma_on_one_line", "json", "  [252, 72,]\n", "", "", "no value after it before ']' at column 12", 1, {}, true},
    {"json_two_commas", "json", "[252,, 72]\n", "", "", "no value before it at column 6", 1, {}, true},
    {"json_blank_separated", "json", "[252 72]\n", "", "", "no ',' before '72' at column 6", 1, {}, true},
    {"json_cut_short", "json", "[252,\n 72,\n", "", "", "line 1 does not end with ']'", 2},
    {"json_text_after", "json", "[252, 72] x\n", "", "", "text after the end of the list", 1, {}, true},
    {"json_text_before", "json", "x = 1\n[252]\n", "", "", "not a JSON array", 1, {}, true},
    {"json_second_list", "json", "[252]\n\n[72]\n", "", "", "a second list after the list of line 1", 3},
    {"json_second_list_joined", "json", "[252]\n[72]\n", "fc 48", "", "", 0, {}, false, true},
    // Java: signed.
    {"java_signed", "java", "[-4, 72, -125, 0, 127, -128]\n", "fc 48 83 00 7f 80", "Java Arrays.toString"},
    {"java_unsigned_value_names_json", "java", "[-4, 200]\n", "", "", "not a Java byte", 1, {"json"}},
    {"java_below_a_byte", "java", "[-129]\n", "", "", "-128 to 127", 1, {}, true},
    // Elixir: decimal, or hex with base: :hex; wrapped past the width.
    {"elixir_decimal", "elixir", "<<252, 72, 131>>\n", "fc 48 83", "Elixir binary"},
    {"elixir_hex", "elixir", "<<0xFC, 0x48, 0x0>>\n", "fc 48 00"},
    {"erlang_without_blanks", "elixir", "<<252,72,131>>\n", "fc 48 83"},
    {"elixir_wrapped", "elixir", "<<252, 72,\n  131, 0>>\n", "fc 48 83 00"},
    {"elixir_empty", "elixir", "<<>>\n", ""},
    {"elixir_cut_at_its_limit", "elixir", "<<1, 2,\n  3, ...>>\n", "", "", "cut after 3 bytes", 2},
    {"elixir_bitstring", "elixir", "<<1, 2::size(3)>>\n", "", "", "bitstring", 1},
    {"elixir_string", "elixir", "\"hi\"\n", "", "", "binaries: :as_binaries", 1, {}, true},
    {"elixir_cut_short", "elixir", "<<252, 72,\n", "", "", "does not end with '>>'", 1},
    // Node's Buffer print: two hex digits a byte; cut at 50 bytes by Node.
    {"node_buffer", "node", "<Buffer fc 48 83 00>\n", "fc 48 83 00", "Node Buffer"},
    {"node_empty_buffer", "node", "<Buffer >\n", ""},
    {"node_buffer_cut_by_node", "node", "<Buffer fc 48 ... 98 more bytes>\n", "", "", "cut after 2 bytes", 1},
    {"node_buffer_one_digit", "node", "<Buffer fc 4>\n", "", "", "two hex digits", 1},
    {"node_buffer_cut_short", "node", "<Buffer fc 48\n", "", "", "does not end with '>'", 1},
    // NSData: groups of four bytes, or the length and the bytes.
    {"nsdata_groups", "nsdata", "<fc4883e4 f0e8c000 c3>\n", "fc 48 83 e4 f0 e8 c0 00 c3", "NSData description"},
    {"nsdata_empty", "nsdata", "<>\n", ""},
    {"nsdata_length_and_bytes", "nsdata", "{length = 3, bytes = 0xfc4883}\n", "fc 48 83"},
    {"nsdata_length_and_groups", "nsdata", "{length = 9, bytes = 0xfc4883e4 f0e8c000 c3 }\n", "fc 48 83 e4 f0 e8 c0 00 c3"},
    {"nsdata_length_differs", "nsdata", "{length = 4, bytes = 0xfc4883}\n", "", "", "holds 4 bytes, its description shows 3", 1},
    {"nsdata_elided", "nsdata", "{length = 100, bytes = 0xfc4883e4 f0e8c000 ... 00000000 }\n", "", "",
     "only the first and last", 1},
    {"nsdata_short_group_inside", "nsdata", "<fc48 83e4>\n", "", "", "'83e4' at column 7", 1},
    {"nsdata_second_description", "nsdata", "<fc>\n<48>\n", "", "", "a second NSData", 2},
    // .NET BitConverter: pairs joined by '-', one print a line.
    {"dotnet", "dotnet", "FC-48-83-00\n", "fc 48 83 00", ".NET BitConverter"},
    {"dotnet_lines_follow", "dotnet", "FC-48\r\n83-00\r\n", "fc 48 83 00"},
    {"dotnet_lone_pair_is_hex", "auto", "FC\n", "fc", "hex"},
    {"dotnet_lone_pair_named", "dotnet", "FC\n", "fc", ".NET BitConverter", "", 0, {}, true},
    {"dotnet_one_digit", "dotnet", "FC-4-83\n", "", "", "column 4 of 'FC-4-83'", 1},
    {"dotnet_double_dash", "dotnet", "FC--48\n", "", "", "column 4 of", 1},
    {"dotnet_blanks_between", "dotnet", "FC 48\n", "", "", "column 3 of 'FC 48'", 1, {}, true},
    // PowerShell: going on after a line that ends in ','.
    {"powershell", "powershell", "[Byte[]] $buf = 0xfc,0x48,0x83\n", "fc 48 83", "PowerShell [Byte[]]"},
    {"powershell_over_lines", "powershell", "[Byte[]] $buf = 0xfc,0x48,\n0x83,0x0\n", "fc 48 83 00"},
    {"powershell_lower_case", "powershell", "[byte[]]$shellcode_1 = 0xFC, 0x48\n", "fc 48"},
    {"powershell_decimal_value", "powershell", "[Byte[]] $buf = 0xfc,72\n", "", "", "bytes are hex there", 1, {}, true},
    {"powershell_without_a_name", "powershell", "[Byte[]] = 0xfc\n", "", "", "not a PowerShell", 1, {}, true},
    {"powershell_values_after_its_end", "powershell", "[Byte[]] $buf = 0xfc,0x48\n0x83\n", "", "",
     "not a PowerShell", 2, {}, true},
    // radare2 pc* and pca: each line's count and the length at the end checked.
    {"r2_pcstar", "r2pc", "[0x00000000]> pc* 18\nwx 000102030405060708090a0b0c0d0e0f;s+16\nwx 1011;s+2\ns-18\n",
     "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11", "radare2 pc*"},
    {"r2_pcstar_empty", "r2pc", "wx ;s+0\ns-0\n", ""},
    {"r2_pcstar_line_lost", "r2pc", "wx 000102030405060708090a0b0c0d0e0f;s+16\nwx 1011;s+2\ns-34\n", "", "",
     "its lines hold 18", 3},
    {"r2_pcstar_step_differs", "r2pc", "wx 0001;s+3\ns-3\n", "", "", "\"s+3\" after 2 bytes", 1},
    {"r2_pcstar_short_line_inside", "r2pc", "wx 00;s+1\nwx 01;s+1\ns-2\n", "", "", "line 1 holds fewer than 16", 2},
    {"r2_pcstar_cut_short", "r2pc", "wx 000102030405060708090a0b0c0d0e0f;s+16\nwx 1011;s+2\n", "", "",
     "ends without its length", 2},
    {"r2_pca", "r2pc", "shellcode:\n.byte 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07\n.byte 0x08\n.equ shellcode_len, 9\n",
     "00 01 02 03 04 05 06 07 08", "radare2 pca"},
    {"r2_pca_line_lost", "r2pc", "shellcode:\n.byte 0x08\n.equ shellcode_len, 9\n", "", "", "its lines hold 1", 3},
    {"r2_pca_nine_on_a_line", "r2pc", "shellcode:\n.byte 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08\n", "", "",
     "9 bytes on a line", 2, {}, true},
    // An assembler source with radare2's label is plain hex's without the length.
    {"r2_pca_label_in_a_source", "auto", "shellcode:\n.byte 0x01, 0x02\n", "01 02", "hex"},
    {"r2_pca_without_its_length", "r2pc", "shellcode:\n.byte 0x01, 0x02\n", "", "", "ends without its length", 2, {}, true},
    {"r2_pca_second_print", "r2pc", "shellcode:\n.byte 0x00\n.equ shellcode_len, 1\nshellcode:\n", "", "",
     "a second print", 4},
};

class PrintCaseTest : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintCaseTest, ReadsTheBytesOrStopsAtTheLine)
{
    const PrintCase& c = GetParam();
    std::vector<std::string> froms = {c.from};
    if (c.from != "auto" && !c.namedOnly)
        froms.push_back("auto");
    for (const std::string& from : froms) {
        SCOPED_TRACE(from);
        ReadOptions options;
        options.from = from;
        options.joinTables = c.joinTables;
        ByteCollector out;
        if (c.error.empty()) {
            const DumpSummary summary = readDump(c.text, options, out);
            EXPECT_EQ(test::hexOf(out.bytes), c.bytes);
            if (!c.format.empty()) {
                EXPECT_EQ(summary.format, c.format);
            }
            test::expectSameInPieces(c.text, options, out.bytes, 4);
            continue;
        }
        try {
            readDump(c.text, options, out);
            ADD_FAILURE() << "read without an error: " << test::hexOf(out.bytes);
        } catch (const DumpError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
            EXPECT_EQ(error.line(), c.errorLine) << error.what();
            if (!c.formats.empty()) {
                EXPECT_EQ(error.formats(), c.formats) << error.what();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintCaseTest, testing::ValuesIn(kCases), test::CaseName{});

// Prints of random bytes on one line longer than a line is held (1 MiB):
// read whole, and fed in pieces, named and through auto.
struct LongPrint {
    std::string what;
    std::string from;
    std::string (*print)(const std::vector<std::uint8_t>& bytes);
};

void PrintTo(const LongPrint& p, std::ostream* os) { *os << p.what; }

std::string joined(const std::vector<std::uint8_t>& bytes, const char* format, const char* separator)
{
    std::string text;
    char value[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(value, sizeof value, format, bytes[i]);
        text += (i == 0 ? "" : separator) + std::string(value);
    }
    return text;
}

std::string signedJoined(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(static_cast<int>(static_cast<std::int8_t>(bytes[i])));
    return text;
}

const std::vector<LongPrint> kLongPrints = {
    {"json", "json", [](const auto& b) { return "[" + joined(b, "%u", ", ") + "]\n"; }},
    {"go_v", "go", [](const auto& b) { return "[" + joined(b, "%u", " ") + "]\n"; }},
    {"go_sharp_v", "go", [](const auto& b) { return "[]byte{" + joined(b, "0x%x", ", ") + "}\n"; }},
    {"rust_x", "rust", [](const auto& b) { return "[" + joined(b, "%x", ", ") + "]\n"; }},
    {"java", "java", [](const auto& b) { return "[" + signedJoined(b) + "]\n"; }},
    {"elixir", "elixir", [](const auto& b) { return "<<" + joined(b, "%u", ", ") + ">>\n"; }},
    {"dotnet", "dotnet", [](const auto& b) { return joined(b, "%02X", "-") + "\n"; }},
    {"powershell", "powershell", [](const auto& b) { return "[Byte[]] $buf = " + joined(b, "0x%02x", ",") + "\n"; }},
};

class LongPrintTest : public testing::TestWithParam<LongPrint> {};

TEST_P(LongPrintTest, ReadsWholeAndInPieces)
{
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(500000);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    const std::string text = GetParam().print(bytes);
    ASSERT_GT(text.size(), 1u << 20);
    for (const std::string& from : {GetParam().from, std::string("auto")}) {
        SCOPED_TRACE(from);
        ReadOptions options;
        options.from = from;
        ByteCollector out;
        readDump(text, options, out);
        EXPECT_TRUE(out.bytes == bytes) << out.bytes.size() << " bytes read of " << bytes.size();
        EXPECT_TRUE(test::readInPieces(text, options, 65536) == bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Prints, LongPrintTest, testing::ValuesIn(kLongPrints), test::CaseName{});

} // namespace
