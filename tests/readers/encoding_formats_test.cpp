// Base32, Ascii85, Z85, Base85, uuencode and git's binary patches: the
// encoders' own examples read named and, where the text says which it is,
// found by the detector; every group, length character, frame and sum checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "tests/common/reading_checks.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

// Turns expected bytes written as text into a vector, such as text("fo") giving {0x66, 0x6F}.
std::vector<std::uint8_t> text(std::string_view bytes) { return {bytes.begin(), bytes.end()}; }

// The defaults let a case give either bytes, with an optional format, or part of an error message
// and its line.
struct EncodingCase {
    std::string name;
    std::string from;
    std::string text;
    std::vector<std::uint8_t> bytes = {};
    std::string format = {}; // the summary's format, when given
    std::string error = {};  // part of the message, when the reading stops
    // The line number that the error must carry; it is read only when error is not empty.
    std::uint64_t errorLine = 0;
};

// Lets gtest print a failing case by its name rather than by its text.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

// git diff --binary of a new file holding 00 68 69.
const std::string kGitPatch = "diff --git a/x.bin b/x.bin\n"
                              "new file mode 100644\n"
                              "index 0000000000000000000000000000000000000000..1928335e1755a27bb20350b08696ca46228a7809\n"
                              "GIT binary patch\n"
                              "literal 3\n"
                              "KcmZR`$OHfZJOI)F\n"
                              "\n"
                              "literal 0\n"
                              "HcmV?d00001\n"
                              "\n";

// Changes only the first occurrence of from, so replacing "literal 3" alters the first hunk's
// header and leaves "literal 0" as it is.
std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Each case reads named or with "auto"; a case with error must throw a DumpError holding that text
// on errorLine, and any other must read to its bytes. In "auto", a Base32 group that also reads as
// Base64 is reported as ambiguous, and Base32 made only of hex digits reads as hex. The git patch
// errors name kGitPatch's lines: 5 is "literal 3", 6 its data, 8 "literal 0".
const std::vector<EncodingCase> kCases = {
    // Base32: the examples of RFC 4648, each padded group, and the damage each check finds.
    {"base32_one_byte", "auto", "MY======\n", text("f"), "Base32"},
    {"base32_two_bytes", "auto", "MZXQ====\n", text("fo"), "Base32"},
    {"base32_three_bytes", "auto", "MZXW6===\n", text("foo"), "Base32"},
    {"base32_groups_across_lines_crlf", "auto", "MZXW\r\n6YTBOI======\r\n", text("foobar"), "Base32"},
    {"base32_whole_group_is_base64_too", "auto", "MZXW6YTB\n", {}, "", "ambiguous", 1},
    {"base32_four_bytes_is_base64_too", "auto", "MZXW6YQ=\n", {}, "", "ambiguous", 1},
    {"base32_four_bytes_named", "base32", "MZXW6YQ=\n", text("foob")},
    {"base32_hex_digits_are_hex", "auto", "DEADBEEF\n", {0xDE, 0xAD, 0xBE, 0xEF}, "hex"},
    {"base32_unused_bits_set", "base32", "MZ======\n", {}, "", "bad Base32 padding", 1},
    {"base32_misplaced_padding", "base32", "MZX=====\n", {}, "", "misplaced '='", 1},
    {"base32_after_padding", "base32", "MY======\nMY======\n", {}, "", "after the '=' padding", 2},
    {"base32_lower_case", "base32", "MZXW6YTB\nmzxw6ytb\n", {}, "", "not Base32: 'm' at column 1", 2},
    {"base32_padding_lost", "base32", "MZXW6YTB\nMZXW6\n", {}, "", "lost its '=' padding", 2},
    {"base32hex_named", "base32hex", "CPNMUOG=\n", text("foob"), "Base32hex"},

    // Ascii85.
    {"ascii85_framed_in_auto", "auto", "<~87cURD_*#TDfTZ)+T~>\n", text("Hello, world!"), "Ascii85"},
    {"ascii85_framed_over_lines", "auto", "  <~87cURD_*#TD\r\nfTZ)+T\n~>\n", text("Hello, world!"), "Ascii85"},
    {"ascii85_z_and_y_groups", "auto", "<~zy87cUR~>\n", {0, 0, 0, 0, ' ', ' ', ' ', ' ', 'H', 'e', 'l', 'l'}},
    {"ascii85_blanks_between_digits", "ascii85", "<~87c UR\tD_~>\n", text("Hello")},
    {"ascii85_unframed_named", "ascii85", "87cURD_*#TDfTZ)+T\n", text("Hello, world!")},
    {"ascii85_unframed_not_in_auto", "auto", "87cURD_*#TDfTZ)+T\n", {}, "", "no dump format known here", 1},
    {"ascii85_largest_group", "ascii85", "<~s8W-!~>\n", {0xFF, 0xFF, 0xFF, 0xFF}},
    {"ascii85_group_past_32_bits", "ascii85", "<~s8W-\"~>\n", {}, "", "more than 32 bits", 1},
    {"ascii85_z_inside_group", "ascii85", "<~87z~>\n", {}, "", "'z' inside a group", 1},
    {"ascii85_one_character_left", "ascii85", "<~87cURD~>\n", {}, "", "ends inside a group", 1},
    {"ascii85_without_end", "auto", "<~87cUR\nD_*#T\n", {}, "", "without the \"~>\"", 2},
    {"ascii85_text_after_end", "ascii85", "<~87cUR~> x\n", {}, "", "text after the \"~>\"", 1},
    {"ascii85_line_after_end", "ascii85", "<~87cUR~>\n87cUR\n", {}, "", "text after the \"~>\"", 2},
    {"ascii85_outside_alphabet", "auto", "<~87cUR\n87vUR~>\n", {}, "", "not Ascii85: 'v' at column 3", 2},

    // Z85: the example of its definition; whole groups only.
    {"z85_named", "z85", "HelloWorld\n", {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B}, "Z85"},
    {"z85_group_cut_short", "z85", "HelloWorl\n", {}, "", "ends inside a group", 1},
    {"z85_blank_inside", "z85", "Hello World\n", {}, "", "not Z85: ' '", 1},
    {"z85_group_past_32_bits", "z85", "#####\n", {}, "", "more than 32 bits", 1},

    // Base85 as python3's b85encode writes it: the last group holds fewer bytes.
    {"base85_named", "base85", "NM&qnZ!92pZ*pv8Ap\n", text("Hello, world!"), "Base85"},
    {"base85_over_lines", "base85", "NM&qnZ!9\n2pZ*pv8Ap\n", text("Hello, world!")},
    {"base85_outside_alphabet", "base85", "NM&qnZ!92\"\n", {}, "", "not Base85: '\"'", 1},

    // uuencode: GNU's, python3's b2a_uu with blanks for zeros, and -m.
    {"uuencode_in_auto", "auto", "begin 644 hello\n%:&5L;&\\`\n`\nend\n", text("hello"), "uuencode"},
    {"uuencode_crlf_and_blank_lines", "auto", "\r\nbegin 644 hello\r\n%:&5L;&\\`\r\n`\r\nend\r\n\r\n", text("hello")},
    {"uuencode_blanks_are_zeros", "auto", "begin 600 z\n$        \n \nend\n", {0, 0, 0, 0}},
    {"uuencode_trailing_blanks_lost", "auto", "begin 600 z\n$\n`\nend\n", {}, "", "trailing blanks were lost", 2},
    {"uuencode_without_begin_named", "uuencode", "%:&5L;&\\ \n", text("hello"), "uuencode"},
    {"uuencode_without_begin_not_in_auto", "auto", "%:&5L;&\\`\n", {}, "", "no dump format known here", 1},
    {"uuencode_base64", "auto", "begin-base64 644 hello\naGVsbG8=\n====\n", text("hello"), "uuencode -m"},
    {"uuencode_base64_without_end", "uuencode", "begin-base64 644 hello\naGVsbG8=\n", {}, "", "\"====\"", 2},
    {"uuencode_line_cut_short", "auto", "begin 644 hello\n%:&5L;&\n`\nend\n", {}, "", "cut short", 2},
    {"uuencode_line_runs_on", "uuencode", "begin 644 hello\n%:&5L;&\\`:&5L\n`\nend\n", {}, "",
     "more follow at column 10", 2},
    {"uuencode_after_short_line", "uuencode", "begin 644 x\n%:&5L;&\\`\n#:&5L\n%:&5L;&\\`\n`\nend\n", {}, "",
     "after the line of 3 bytes on line 3", 4},
    {"uuencode_line_longer_than_first", "uuencode", "begin 644 x\n#:&5L\n%:&5L;&\\`\n`\nend\n", {}, "",
     "line of 5 bytes after lines of 3", 3},
    {"uuencode_after_zero_line", "uuencode", "begin 644 x\n#:&5L\n`\n#:&5L\nend\n", {}, "",
     "after the line of 0 bytes on line 3", 4},
    {"uuencode_without_end", "auto", "begin 644 hello\n%:&5L;&\\`\n`\n", {}, "", "\"end\" line", 3},
    {"uuencode_after_end", "uuencode", "begin 644 hello\n%:&5L;&\\`\n`\nend\nmore\n", {}, "", "after uuencode's end", 5},
    {"uuencode_outside_range", "uuencode", "begin 644 hello\n%:&5L;&\\a\n`\nend\n", {}, "", "not uuencode: 'a' at column 9",
     2},

    // git's binary patches.
    {"git_patch_in_auto", "auto", kGitPatch, {0x00, 'h', 'i'}, "git binary patch"},
    {"git_patch_without_last_blank_line", "git-base85", kGitPatch.substr(0, kGitPatch.size() - 1), {0x00, 'h', 'i'}},
    {"git_patch_changed_digit", "auto", replaced(kGitPatch, "KcmZR`$", "KcmZR`%"), {}, "", "does not inflate", 5},
    {"git_patch_size_disagrees", "git-base85", replaced(kGitPatch, "literal 3", "literal 4"), {}, "", "inflates to 3 bytes",
     5},
    {"git_patch_reverse_hunk_checked", "git-base85", replaced(kGitPatch, "HcmV?d00001", "HcmV?d00002"), {}, "",
     "does not inflate", 8},
    {"git_patch_length_character_wrong", "auto", replaced(kGitPatch, "KcmZR", "AcmZR"), {}, "", "says 1 bytes", 6},
    // 12 bytes take as many characters as 11: the data tells.
    {"git_patch_length_character_off_by_one", "auto", replaced(kGitPatch, "KcmZR", "LcmZR"), {}, "", "does not inflate", 5},
    {"git_patch_delta", "git-base85", replaced(kGitPatch, "literal 3", "delta 3"), {}, "", "delta against the file before",
     5},
    {"git_patch_second_file", "git-base85", kGitPatch + kGitPatch, {}, "", "a second file's patch", 11},
    {"git_patch_unknown_header", "git-base85", "From: someone\n" + kGitPatch, {}, "", "not a git binary patch", 1},
    {"git_patch_no_literal", "git-base85", "GIT binary patch\n", {}, "", "no \"literal\" line", 1},
};

class EncodingCaseTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingCaseTest, GivesTheBytesOrStopsAtTheLine)
{
    const EncodingCase& c = GetParam();
    ReadOptions options;
    options.from = c.from;
    ByteCollector out;
    // Error cases never compare bytes or format.
    if (!c.error.empty()) {
        try {
            readDump(c.text, options, out);
            // Reaching here means nothing was thrown; the bytes read so far are shown in hex.
            ADD_FAILURE() << "read without an error: " << test::hexOf(out.bytes);
        } catch (const DumpError& error) {
            // A substring match, so a case need give only the distinctive part of the message.
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
            EXPECT_EQ(error.line(), c.errorLine) << error.what();
        }
        // The byte and piece checks below apply only to readings that succeed.
        return;
    }
    const DumpSummary summary = readDump(c.text, options, out);
    // Comparing hex strings makes a mismatch print readable bytes.
    EXPECT_EQ(test::hexOf(out.bytes), test::hexOf(c.bytes));
    // The format is checked only where the case names one; an empty format leaves the detected
    // name unchecked.
    if (!c.format.empty()) {
        EXPECT_EQ(summary.format, c.format);
    }
    // Reads the same text through expectSameInPieces with 5 and expects the bytes of the whole
    // reading.
    test::expectSameInPieces(c.text, options, out.bytes, 5);
}

// Each case runs under its name through CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, EncodingCaseTest, testing::ValuesIn(kCases), hexquill::test::CaseName());

} // namespace
