// Memory images: TI-TXT, Verilog hex, Xilinx COE, Tektronix extended hex and
// Tektronix hex; each read named and found by the detector, every witness
// the format has (address, length, checksum, the end mark, a comment's depth
// and width) checked, words wider than a byte read only in a byte order told.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "tests/common/reading_checks.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

// Gives the two uppercase hex digits of the low eight bits of value; higher bits are dropped, so
// 0x1AB gives "AB".
std::string hexByte(unsigned value)
{
    constexpr char digits[] = "0123456789ABCDEF";
    // Shifts before masking, so the first character is bits 4 to 7 and the second bits 0 to 3.
    return {digits[value >> 4 & 0xF], digits[value & 0xF]};
}

// Writes the low count hex digits of value, most significant first, padding with zeros; for
// example, hexDigits(0x1F000, 5) gives "1F000" and hexDigits(0x10, 4) gives "0010".
std::string hexDigits(std::uint64_t value, unsigned count)
{
    std::string text;
    // The unsigned i-- > 0 test runs i from count - 1 down to 0 without wrapping below zero, and
    // does nothing for a count of 0.
    for (unsigned i = count; i-- > 0;)
        text += "0123456789ABCDEF"[value >> (4 * i) & 0xF];
    return text;
}

// A Tektronix extended hex record: type 6 (data) or 8 (end), with its length
// and checksum; checksum, when given, replaces the right one.
std::string tekhex(char type, std::uint64_t address, unsigned addressDigits, std::vector<std::uint8_t> data = {},
                   std::optional<unsigned> checksum = std::nullopt)
{
    // The body starts with one digit holding the address digit count modulo 16, so a 16-digit
    // address is marked "0". For tekhex('6', 0x1000, 4, {1, 2}), the body is "4" "1000" "01" "02",
    // which is "410000102".
    std::string body = hexDigits(addressDigits % 16, 1) + hexDigits(address, addressDigits);
    for (const std::uint8_t byte : data)
        body += hexByte(byte);
    // The length counts every character after '%': 2 for the length, 1 for the type and 2 for the
    // checksum, hence the 5, plus the body. The 9-character body above gives 14, written "0E".
    const std::string length = hexByte(static_cast<unsigned>(body.size() + 5));
    unsigned sum = 0;
    // Sums the value of each digit in the length, type and body, but not in the checksum field
    // itself. Only digits 0-9 and A-F are mapped, which is all hexByte and hexDigits produce. For
    // the record above, 0+14 + 6 + (4+1+0+0+0+0+1+0+2) = 28, so the checksum is "1C".
    for (const char c : length + type + body)
        sum += static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    // A given checksum replaces the computed one; tekhex_bad_checksum passes 0 so that its second
    // record fails the check. The example record comes out as "%0E61C410000102".
    return "%" + length + type + hexByte(checksum.value_or(sum & 0xFF)) + body + "\n";
}

// A Tektronix hex record with both checksums; a record of no data ends the records.
std::string tektronix(unsigned address, std::vector<std::uint8_t> data = {})
{
    // Sums the hex digit values of a string and keeps the low byte as two digits; it is used once
    // for the header and once for the data.
    const auto digitSum = [](const std::string& digits) {
        unsigned sum = 0;
        for (const char c : digits)
            sum += static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
        return hexByte(sum & 0xFF);
    };
    // The header is four address digits and a count byte. tektronix(0x10, {1, 2}) gives header
    // "001002", whose digit sum is 3, so the record is "/00100203" "0102" "03".
    const std::string header = hexDigits(address, 4) + hexByte(static_cast<unsigned>(data.size()));
    std::string digits;
    for (const std::uint8_t byte : data)
        digits += hexByte(byte);
    // An empty record gets only the header checksum: tektronix(0x10) is "/00100001", the end
    // record that the auto cases place last.
    return "/" + header + digitSum(header) + digits + (data.empty() ? "" : digitSum(digits)) + "\n";
}

// One full line of 16 bytes, the line width the TI-TXT and Verilog cases build their blocks from;
// the short and long line cases are measured against it.
const std::string kSixteen = "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF\n";
const std::string kCoeHeader = "memory_initialization_radix = 16;\nmemory_initialization_vector =\n";

// One parameterised case. A non-empty error means the reading must throw, and then only error and
// errorLine are checked. Otherwise bytes must match, and format and first are checked only when
// given.
struct ImageCase {
    std::string name;
    // The reader name put in ReadOptions::from, or "auto" to let the detector choose.
    std::string from;
    std::string text;
    std::string bytes = {};                  // as hex
    std::string format = {};                 // the summary's format, when given
    std::optional<std::uint64_t> first = {}; // the summary's first address, when given
    std::string error = {};                  // part of the message, when the reading stops
    // The line that DumpError::line() must report for an error case.
    std::uint64_t errorLine = 0;
    Endian endian = Endian::Auto;
    // Stop turns a hole between blocks into an error at the later block; Fill makes the hole read
    // as zero bytes, as titxt_hole_filled shows with "01000002".
    GapRule gaps = GapRule::Stop;
    // Turns what is otherwise accepted, such as a missing 'q' or an empty COE vector, into an
    // error; the paired cases show both outcomes.
    bool strict = false;
};

// Lets gtest print a failing parameter by its name instead of dumping the whole struct.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

// Rows are positional aggregates, so setting endian, gaps or strict means spelling out every field
// before it. Verilog word addresses count words: "@00000008" with 2-byte words is byte 0x10, and
// so is "@00000004" with 4-byte words, hence first = 0x10 in both. For the same reason,
// verilog_vmem_deleted_line expects word 8 but finds word 4, which is byte 0x10.
const std::vector<ImageCase> kCases = {
    // TI-TXT.
    {"titxt_in_auto", "auto", "@8000\n" + kSixteen + "01 02\nq\n", "00112233445566778899AABBCCDDEEFF 0102", "TI-TXT",
     0x8000},
    {"titxt_crlf_tabs_blank_lines", "auto", "\r\n@10\r\n01\t02  03 \r\n\r\nq\r\n", "010203", "TI-TXT", 0x10},
    {"titxt_two_blocks", "titxt", "@0\n01 02\n@2\n03\nq\n", "010203", "TI-TXT", 0},
    {"titxt_hole_stops_at_its_address", "auto", "@0\n01\n@3\n02\nq\n", "", "", {}, "gap: expected address", 3},
    {"titxt_hole_filled", "titxt", "@0\n01\n@3\n02\nq\n", "01000002", "", {}, "", 0, Endian::Auto, GapRule::Fill},
    {"titxt_overlap", "titxt", "@0\n01 02\n@1\n03\nq\n", "", "", {}, "overlap", 3},
    {"titxt_short_line_inside_block", "auto", "@0\n" + kSixteen + "00 11 22\n" + kSixteen + "q\n", "", "", {},
     "a line of 3 bytes inside a block whose lines hold 16", 3},
    {"titxt_longer_line_inside_block", "titxt", "@0\n00 11\n00 11 22\nq\n", "", "", {}, "a part of them may be lost", 3},
    {"titxt_line_of_17_bytes", "titxt", "@0\n" + kSixteen.substr(0, kSixteen.size() - 1) + " 00\nq\n", "", "", {},
     "17 bytes, more than 16", 2},
    {"titxt_text_after_q", "titxt", "@0\n01\nq\n02\n", "", "", {}, "after the 'q' that ends the TI-TXT, on line 3", 4},
    {"titxt_bytes_before_address", "titxt", "01 02\n@0\nq\n", "", "", {}, "before the first '@'", 1},
    {"titxt_not_a_byte", "titxt", "@0\n01 0G\nq\n", "", "", {}, "not a TI-TXT byte", 2},
    {"titxt_address_with_more", "titxt", "@0 01\nq\n", "", "", {}, "more than an address", 1},
    {"titxt_without_q_warns", "titxt", "@0\n01\n", "01", "TI-TXT"},
    {"titxt_without_q_strict", "titxt", "@0\n01\n", "", "", {}, "no 'q' ends the TI-TXT", 2, Endian::Auto,
     GapRule::Stop, true},
    // Without its "q" the text is Verilog hex of bytes as well, read alike.
    {"titxt_without_q_in_auto", "auto", "@0\n01 02\n", "0102", "Verilog hex", 0},

    // Verilog hex.
    {"verilog_bytes_in_auto", "auto", "@00000010\n" + kSixteen + "01 02\n", "00112233445566778899AABBCCDDEEFF 0102",
     "Verilog hex", 0x10},
    {"verilog_words_need_a_byte_order", "auto", "@00000008\n0102 0304\n", "", "", {}, "does not tell their byte order",
     2},
    {"verilog_words_named_need_a_byte_order", "verilog", "@0\n0102\n", "", "", {}, "byte order", 2},
    {"verilog_words_big_endian", "auto", "@00000008\n0102 0304\n", "01020304",
     "Verilog hex, words of 2 bytes, big-endian", 0x10, "", 0, Endian::Big},
    {"verilog_words_little_endian", "verilog", "@00000004\n01020304 05060708\n", "0403020108070605",
     "Verilog hex, words of 4 bytes, little-endian", 0x10, "", 0, Endian::Little},
    {"verilog_short_last_word_big", "verilog", "@0\n0102 03\n", "010203", "", {}, "", 0, Endian::Big},
    {"verilog_short_last_word_little", "verilog", "@0\n0201 03\n", "010203", "", {}, "", 0, Endian::Little},
    {"verilog_short_word_inside_block", "verilog", "@0\n0102 03\n0405\n", "", "", {}, "fewer than 4 digits", 2,
     Endian::Big},
    {"verilog_wider_word", "verilog", "@0\n0102 030405\n", "", "", {}, "6 digits where the words before it have 4", 2,
     Endian::Big},
    {"verilog_vmem_addresses_on_each_line", "auto",
     "/* http://srecord.sourceforge.net/ */\n@00000000 01020304 05060708\n@00000002 090A0B0C\n",
     "0102030405060708090A0B0C", "", 0, "", 0, Endian::Big},
    {"verilog_vmem_deleted_line", "auto", "@00000000 01020304 05060708\n@00000004 090A0B0C\n", "", "", {},
     "gap: expected address 00000008, found 00000010", 2, Endian::Big},
    {"verilog_comments", "auto", "// image\n@0 // at zero\n01 /* one */ 02\n/* two\nlines */\n03\n", "010203",
     "Verilog hex"},
    {"verilog_address_past_last_byte", "verilog", "@4000000000000000\n01020304\n", "", "", {},
     "past the last byte address", 2, Endian::Big},
    {"verilog_odd_digits", "verilog", "@0\n1 2\n", "", "", {}, "odd count of digits", 2},
    {"verilog_unknown_value", "verilog", "@0\nxx\n", "", "", {}, "not a Verilog hex word", 2},
    {"verilog_no_address", "verilog", "01 02\n", "", "", {}, "without an '@' address", 1},
    {"verilog_address_after_words", "verilog", "@0\n01 @4\n", "", "", {}, "an address after words", 2},

    // Xilinx COE.
    {"coe_srec_cat_layout_in_auto", "auto",
     "; http://srecord.sourceforge.net/\n;\n; depth = 3; 0x0003\n; width = 8; 0x08\n" + kCoeHeader + "01,\n02,\n03;\n",
     "010203", "Xilinx COE"},
    {"coe_depth_differs", "auto", "; depth = 4; 0x0004\n" + kCoeHeader + "01,\n02,\n03;\n", "", "", {},
     "holds 3 values, its comment on line 1 gives a depth of 4", 6},
    {"coe_width_differs", "coe", "; width = 16; 0x10\n" + kCoeHeader + "01;\n", "", "", {},
     "where the comment on line 1 gives a width of 2", 4},
    {"coe_one_line_blanks_and_commas", "auto",
     "memory_initialization_radix=16; ; radix\nMEMORY_INITIALIZATION_VECTOR=01 02,03 ,\r\n\t04; ; end\n", "01020304",
     "Xilinx COE"},
    {"coe_binary_radix", "auto", "memory_initialization_radix = 2;\nmemory_initialization_vector = 00000001, 11111111;\n",
     "01FF"},
    {"coe_binary_not_whole_bytes", "coe", "memory_initialization_radix = 2;\nmemory_initialization_vector = 101;\n", "",
     "", {}, "width in bytes is unknown", 2},
    {"coe_decimal_without_width", "coe", "memory_initialization_radix = 10;\nmemory_initialization_vector = 1, 2;\n",
     "", "", {}, "decimal COE values do not tell", 2},
    {"coe_decimal_with_width_comment", "auto",
     "; width = 8;\nmemory_initialization_radix = 10;\nmemory_initialization_vector = 1, 255;\n", "01FF"},
    {"coe_decimal_too_large", "coe",
     "; width = 8;\nmemory_initialization_radix = 10;\nmemory_initialization_vector = 256;\n", "", "", {},
     "does not fit in 1 bytes", 3},
    {"coe_hex_digit_in_decimal", "coe",
     "; width = 8;\nmemory_initialization_radix = 10;\nmemory_initialization_vector = 1A;\n", "", "", {},
     "not a COE value in radix 10", 3},
    {"coe_wide_values_need_a_byte_order", "auto", kCoeHeader + "0102,\n0304;\n", "", "", {}, "byte order", 3},
    {"coe_wide_values_big_endian", "auto", kCoeHeader + "0102,\n0304;\n", "01020304",
     "Xilinx COE, words of 2 bytes, big-endian", {}, "", 0, Endian::Big},
    {"coe_wide_values_little_endian", "coe", kCoeHeader + "0102,\n0304;\n", "02010403", "", {}, "", 0, Endian::Little},
    {"coe_values_of_two_widths", "coe", kCoeHeader + "01,\n0203;\n", "", "", {},
     "4 digits where the values before it have 2", 4},
    {"coe_odd_hex_digits", "coe", kCoeHeader + "1,\n2;\n", "", "", {}, "width in bytes is unknown", 3},
    {"coe_cut_before_semicolon", "auto", kCoeHeader + "01,\n02,\n", "", "", {}, "no ';' ends the COE vector", 4},
    {"coe_empty_vector_as_srec_cat_writes", "coe", kCoeHeader, "", "Xilinx COE"},
    {"coe_empty_vector_strict", "coe", kCoeHeader, "", "", {}, "holds no value", 2, Endian::Auto, GapRule::Stop, true},
    {"coe_value_missing_between_commas", "coe", kCoeHeader + "01,,02;\n", "", "", {}, "a ',' with no COE value", 3},
    {"coe_value_missing_before_end", "coe", kCoeHeader + "01,;\n", "", "", {}, "a COE value is missing", 3},
    {"coe_text_after_end", "coe", kCoeHeader + "01;\n02\n", "", "", {}, "text after the ';' that ends", 4},
    {"coe_text_after_end_on_its_line", "coe", kCoeHeader + "01; 02\n", "", "", {},
     "text after the ';' that ends the COE vector on line 3", 3},
    {"coe_vector_before_radix", "coe", "memory_initialization_vector = 01;\n", "", "", {}, "before its", 1},
    {"coe_radix_unknown", "coe", "memory_initialization_radix = 8;\n", "", "", {}, "radix is 2, 10 or 16", 1},
    {"coe_filter_coefficients", "coe", "radix = 16;\ncoefdata = 01;\n", "", "", {},
     "not a COE memory initialization line", 1},
    {"coe_no_vector", "coe", "memory_initialization_radix = 16;\n", "", "", {}, "without its", 1},

    // Tektronix extended hex.
    {"tekhex_in_auto", "auto", tekhex('6', 0x1000, 4, {1, 2}) + tekhex('6', 0x1002, 4, {3}) + tekhex('8', 0x1000, 4),
     "010203", "Tektronix extended hex, start address 1000", 0x1000},
    {"tekhex_without_end_as_srec_cat_writes", "auto", tekhex('6', 0x8000, 8, {1}), "01", "Tektronix extended hex"},
    {"tekhex_sixteen_digit_address", "tekhex", tekhex('6', 0xFFFF000000000000, 16, {9}), "09", "", 0xFFFF000000000000},
    {"tekhex_symbol_record_passed_over", "tekhex",
     "%1F3005.data40_binary_r_bin_st10\n%2134C5*ABS*20_binary_r_bin_si312C\n" + tekhex('6', 0, 1, {7}), "07"},
    {"tekhex_bad_checksum", "auto", tekhex('6', 0, 4, {1}) + tekhex('6', 1, 4, {2}, 0), "", "", {},
     "Tektronix extended hex checksum", 2},
    {"tekhex_length_differs", "tekhex", "%0E6130000\n", "", "", {}, "it says 14 characters", 1},
    {"tekhex_unknown_type", "tekhex", tekhex('7', 0, 1), "", "", {}, "unknown type '7'", 1},
    {"tekhex_hole_stops", "tekhex", tekhex('6', 0, 1, {1}) + tekhex('6', 2, 1, {2}), "", "", {}, "gap", 2},
    {"tekhex_hole_filled", "tekhex", tekhex('6', 0, 1, {1}) + tekhex('6', 2, 1, {2}), "010002", "", {}, "", 0,
     Endian::Auto, GapRule::Fill},
    {"tekhex_after_end", "tekhex", tekhex('8', 0, 1) + tekhex('6', 0, 1, {1}), "", "", {},
     "after the Tektronix termination record of line 1", 2},
    {"tekhex_control_character", "tekhex", "%096000\x01" "00\n", "", "", {}, "which no record holds", 1},

    // Tektronix hex.
    {"tektronix_in_auto", "auto", tektronix(0x10, {1, 2}) + tektronix(0x12, {3}) + tektronix(0x10), "010203",
     "Tektronix hex, start address 0010", 0x10},
    {"tektronix_bad_address_checksum", "auto", "/0000010201A1\n", "", "", {}, "address checksum: expected 01", 1},
    {"tektronix_bad_data_checksum", "auto", tektronix(0, {1}) + "/0001010201A2\n", "", "", {},
     "data checksum: expected 01, found A2", 2},
    {"tektronix_cut_short", "tektronix", "/0000020202\n", "", "", {}, "its count says 2", 1},
    {"tektronix_hole_stops", "tektronix", tektronix(0, {1}) + tektronix(5, {2}), "", "", {}, "gap", 2},
    {"tektronix_after_end", "tektronix", tektronix(0) + tektronix(0, {1}), "", "", {},
     "after the Tektronix end record of line 1", 2},
};

class ImageCaseTest : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageCaseTest, GivesTheBytesOrStopsAtTheLine)
{
    const ImageCase& c = GetParam();
    ReadOptions options;
    options.from = c.from;
    options.gaps = c.gaps;
    options.endian = c.endian;
    options.strict = c.strict;
    ByteCollector out;
    // Error cases return after the catch, so they never reach the summary or piece checks.
    if (!c.error.empty()) {
        try {
            readDump(c.text, options, out);
            // Reached only when readDump returned normally, which an error case must not do.
            ADD_FAILURE() << "read without an error";
        } catch (const DumpError& error) {
            // Checks only that the message contains c.error, so a case may give just a distinctive
            // part of it.
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
            EXPECT_EQ(error.line(), c.errorLine) << error.what();
        }
        return;
    }
    const DumpSummary summary = readDump(c.text, options, out);
    // Compares both sides as hex text, so a mismatch prints readable bytes; c.bytes goes through
    // test::bytesOfHex, which some rows feed with spaces.
    EXPECT_EQ(test::hexOf(out.bytes), test::hexOf(test::bytesOfHex(c.bytes)));
    if (!c.format.empty()) {
        EXPECT_EQ(summary.format, c.format);
    }
    if (c.first) {
        EXPECT_EQ(summary.firstAddress, c.first);
    }
    // Re-reads the same text through test::expectSameInPieces and compares against the bytes of
    // the whole-text read, checking that splitting the input does not change the result.
    test::expectSameInPieces(c.text, options, out.bytes, 5);
}

// Each kCases row becomes its own test, named through test::CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, ImageCaseTest, testing::ValuesIn(kCases), hexquill::test::CaseName());

// The TI-TXT and Verilog hex of the same bytes, with and without "q", with
// blocks at several addresses: the detector reads them all alike, whichever
// of the two it names.
TEST(ImageFormats, TiTxtAndVerilogReadAlike)
{
    // A fixed seed makes the random bytes the same on every run.
    std::mt19937 random(5);
    // The sizes 15, 16 and 17 give a last line that is short, exactly full, and one byte into a
    // new line; 1 and 100 cover a lone byte and several full lines.
    for (const std::size_t size : {1, 15, 16, 17, 100}) {
        std::vector<std::uint8_t> bytes(size);
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        // 0x1F000 needs the five digits that hexDigits is asked for; 0 checks that a zero first
        // address is reported too.
        for (const std::uint64_t address : {std::uint64_t{0}, std::uint64_t{0x1F000}}) {
            std::string text = "@" + hexDigits(address, 5) + "\n";
            for (std::size_t i = 0; i < size; ++i)
                text += hexByte(bytes[i]) + (i % 16 == 15 || i + 1 == size ? "\n" : " ");
            // The same lines with and without the closing "q", so both must give the same bytes
            // and first address.
            for (const std::string& image : {text, text + "q\n"}) {
                ByteCollector out;
                // Default options are used, so the format name must come from detection.
                const DumpSummary summary = readDump(image, ReadOptions{}, out);
                EXPECT_EQ(out.bytes, bytes) << image;
                EXPECT_EQ(summary.firstAddress, address) << image;
                // The name depends only on the trailing "q": with it the text is TI-TXT, and
                // without it the same lines are named Verilog hex.
                EXPECT_EQ(summary.format, image.ends_with("q\n") ? "TI-TXT" : "Verilog hex") << image;
            }
        }
    }
}

} // namespace
