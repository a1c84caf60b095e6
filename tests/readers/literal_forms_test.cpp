// Byte strings written as string literals: each language's escapes read as
// the language reads them, what it would read otherwise (interpolation, wider
// characters, escapes it only warns about) refused at its line, statements
// that must go on caught where the text ends, and a second byte string read
// only when asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "tests/common/reading_checks.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

// A case is read in its from language and again with auto; bytes is set when the reading should
// succeed, and error when it should stop at errorLine.
struct LiteralCase {
    std::string name;
    std::string from;
    std::string text;
    std::string bytes = {};  // expected bytes in hex, when the reading succeeds
    std::string error = {};  // part of the message, when the reading stops
    // Counts from 1 for the text's first line; left at 0 when the reading should succeed.
    std::uint64_t errorLine = 0;
    // Auto leaves the byte order open; only the percent-u cases set Little or Big.
    Endian endian = Endian::Auto;
    // Lets a second named byte string be appended rather than refused, as in
    // python_second_name_joined.
    bool joinTables = false;
    // Auto gives the same bytes, or stops at the same line; not where plain
    // hex, or another language, reads the text as it reads it.
    bool autoReadsAlike = true;
};

// Lets gtest print the case by its name.
void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.name; }

// Expected bytes are blank-separated hex pairs. Python's "\0\1234\a\v" + "\\\"" reads 00, then 53
// for octal 123, then '4' as 34 since an octal escape takes three digits at most, then 07, 0b, 5c
// and 22. C reads "\x41B" as one escape worth 0x41B, too big for a byte, while Perl's \x stops
// after two digits and reads 41 42. %u4883 gives 83 48 little-endian and 48 83 big-endian.
const std::vector<LiteralCase> kCases = {
    // Python: bytes literals only, every quoting.
    {"python_raw_keeps_backslashes", "python", "x = rb'\\x41\\''\n", "5c 78 34 31 5c 27"},
    {"python_raw_prefix_either_way", "python", "x = Br\"\\n\"\n", "5c 6e"},
    {"python_triple_quotes_over_lines_with_cr_lf", "python", "x = b'''A\r\n\"B'\r\n'''\r\n", "41 0a 22 42 27 0a"},
    {"python_backslash_at_line_end_joins", "python", "x = b'A\\\nB'\n", "41 42"},
    {"python_adjacent_literals_in_parentheses", "python", "buf = (\n  b\"\\x41\"  # one\n  b'B'\n)\n", "41 42"},
    {"python_plus_and_escapes", "python", "x = b'\\0\\1234\\a\\v' + b\"\\\\\\\"\"\n", "00 53 34 07 0b 5c 22"},
    {"python_bytearray_repr", "python", "bytearray(b'\\x00A')\n", "00 41"},
    {"python_buf_plus_equals_lines", "python", "buf =  b\"\"\nbuf += b\"\\x41\"\nbuf += b\"B\"\n", "41 42"},
    {"python_str_is_not_bytes", "python", "x = \"AB\"\n", "", "not a string literal", 1, Endian::Auto, false, false},
    {"python_one_hex_digit", "python", "x = b'\\x4g'\n", "", "two hex digits", 1},
    {"python_octal_over_a_byte", "python", "x = b'\\777'\n", "", "wider than a byte", 1},
    {"python_unknown_escape", "python", "x = b'\\q'\n", "", "unknown escape \\q", 1},
    {"python_not_ascii", "python", "x = b'A\xC3\xA9'\n", "", "beyond ASCII", 1},
    {"python_literal_after_the_statement", "python", "buf = b'A'\nb'B'\n", "", "after the end of 'buf'", 2},
    {"python_second_name", "python", "buf = b'A'\nsc += b'B'\n", "", "a second byte string 'sc'", 2},
    {"python_second_name_joined", "python", "buf = b'A'\nsc = b'B'\n", "41 42", "", 0, Endian::Auto, true},
    {"python_assigned_again", "python", "buf = b'A'\nbuf = b'B'\n", "", "a second byte string 'buf'", 2},
    {"python_parenthesis_left_open", "python", "buf = (b'A'\nb'B'\n", "", "ends inside the statement", 2, Endian::Auto, false, false},
    {"python_triple_quotes_left_open", "python", "x = b'''A\nB\n", "", "ends inside a string literal", 2},

    // C: a \x escape takes every hex digit after it.
    {"c_literal_ends_before_a_digit", "cstring", "\"\\x41\" \"B\"\n", "41 42"},
    {"c_hex_escape_out_of_range", "cstring", "\"\\x41B\"\n", "", "out of range", 1},
    {"c_hex_escape_with_leading_zeros", "cstring", "\"\\x0041\\?\"\n", "41 3f"},
    {"c_octal_of_three_digits_at_most", "cstring", "\"\\1234\\0\" \"1\"\n", "53 34 00 31"},
    {"c_declared_size_with_its_nul", "cstring", "char s[3] = \"AB\";\n", "41 42"},
    {"c_declared_size_without_a_nul", "cstring", "char s[2] = \"AB\";\n", "41 42"},
    {"c_declared_size_too_small", "cstring", "char s[1] = \"A\"\n\"B\";\n", "", "declared to hold 1 bytes", 2},
    {"c_declared_size_too_large", "cstring", "unsigned char s[0x10] = \"AB\";\n", "", "declared to hold 16", 1, Endian::Auto, false, false},
    {"c_length_line_as_we_write_it", "cstring",
     "// two bytes\nconst char d[] =\n    \"AB\"; // the table\nconst size_t d_len = sizeof d - 1;\n", "41 42"},
    {"c_length_that_disagrees", "cstring", "char d[] = \"AB\";\nunsigned int d_len = 3;\n", "", "says 3 bytes", 2},
    {"c_wide_literal", "cstring", "L\"AB\"\n", "", "not a string literal", 1},
    {"c_unknown_escape", "cstring", "\"\\e\"\n", "", "unknown escape \\e", 1, Endian::Auto, false, false},
    {"c_declaration_without_its_semicolon", "cstring", "unsigned char buf[] =\n\"\\x41\"\n\"\\x42\"\n", "",
     "no ';' ends the declaration", 3, Endian::Auto, false, false},

    // Perl: '.' joins, '$' and '@' would interpolate.
    {"perl_escapes", "perl", "my $buf = \"\\x41\" . \"\\x{42}\" .\n  \"\\e\\cA\\0\\101\\$\\@\";\n",
     "41 42 1b 01 00 41 24 40"},
    {"perl_two_hex_digits_at_most", "perl", "$b = \"\\x41B\\x4\";\n", "41 42 04"},
    {"perl_appended", "perl", "my $buf = \"A\";\n$buf .= \"B\";\n", "41 42"},
    {"perl_interpolates_a_scalar", "perl", "my $buf = \"A$x\";\n", "", "puts a variable's value there", 1, Endian::Auto, false, false},
    {"perl_interpolates_an_array", "perl", "my $buf = \"a@b\";\n", "", "puts a variable's value there", 1, Endian::Auto, false, false},
    {"perl_literals_side_by_side", "perl", "my $buf = \"A\" \"B\";\n", "", "with no '.' between them", 1, Endian::Auto, false, false},
    {"perl_wide_character", "perl", "my $buf = \"\\x{100}\";\n", "", "wide character", 1},
    {"perl_ends_after_a_dot", "perl", "my $buf = \"A\" .\n\"B\" .\n", "", "ends inside the statement", 2},
    {"literal_alone_read_two_ways", "perl", "\"\\x41B\"\n", "", "C reads '\\x41B' as one escape", 1},

    // Ruby: '+' and '<<' join, "#{" would interpolate.
    {"ruby_escapes_and_joins", "ruby", "buf = \"\\x41\" +\n  \"\\s\\e#\" \\\n  \"\\x7\"\nbuf << \"B\"\n",
     "41 20 1b 23 07 42"},
    {"ruby_interpolation", "ruby", "buf = \"#{x}\"\n", "", "puts a value there", 1, Endian::Auto, false, false},
    {"ruby_invalid_hex_escape", "ruby", "buf = \"\\xg\"\n", "", "without hex digits", 1},

    // bash: parts of a word touch; a NUL would end the string.
    {"bash_ansi_c_quoting", "bash", "buf=$'\\x41\\101\\cA\\e'$'\\''\n", "41 41 01 1b 27"},
    {"bash_continued_lines", "bash", "export buf=\\\n$'A'\\\n$'B'\n", "41 42"},
    {"bash_words_apart", "bash", "buf=$'A' $'B'\n", "", "side by side", 1},
    {"bash_nul", "bash", "buf=$'A\\x00B'\n", "", "bash ends the string there", 1},

    // printf: the shell's quotes, then printf's escapes.
    {"printf_single_quoted", "printf", "printf '\\101\\x42%%'\nprintf 'C'\n", "41 42 25 43"},
    {"printf_double_quoted", "printf", "printf \"\\\\x41\\\\\\\\\\\"\"\n", "41 5c 22"},
    {"printf_to_one_file", "printf", "printf '\\101' > sc.bin\nprintf 'B' >>sc.bin; # two\n", "41 42"},
    {"printf_to_two_files", "printf", "printf 'A' > a.bin\nprintf 'B' >> b.bin\n", "", "go to 'b.bin'", 2},
    {"printf_file_started_again", "printf", "printf 'A' > sc.bin\nprintf 'B' > sc.bin\n", "", "starts 'sc.bin' again", 2},
    {"printf_to_the_output_then_a_file", "printf", "printf 'A'\nprintf 'B' >> sc.bin\n", "", "those before to the standard output", 2},
    {"printf_argument_after_a_redirection", "printf", "printf 'A' > sc.bin 'B'\n", "", "side by side", 1},
    {"printf_conversion", "printf", "printf '%s' x\n", "", "printf conversion '%s'", 1},
    {"printf_format_like_an_option", "printf", "printf '-A'\n", "", "takes it for an option", 1},
    {"printf_end_of_options", "printf", "printf -- '-A'\n", "2d 41"},
    {"printf_expansion", "printf", "printf \"A$x\"\n", "", "the shell puts a value there", 1},
    {"octal_escapes_alone", "printf", "\\101\\102\r\n\\0\\377\n", "41 42 00 ff"},
    {"octal_escape_read_two_ways", "printf", "\\101\\0101\n", "", "after an escape", 1},

    // %u: the byte order is the option's.
    {"percent_u_little_endian", "percent-u", "%u4883%ue4fc\n", "83 48 fc e4", "", 0, Endian::Little},
    {"percent_u_big_endian", "percent-u", "var sc = unescape(\"%u4883\" +\n  \"%41\");\n", "48 83 00 41", "", 0,
     Endian::Big},
    {"percent_u_without_a_byte_order", "percent-u", "%u4883\n", "", "does not say their byte order", 1},
    {"percent_u_short_unit", "percent-u", "%u488\n", "", "not a %uXXXX", 1, Endian::Little},
};

class LiteralCaseTest : public testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralCaseTest, ReadsAsItsLanguageOrStopsAtTheLine)
{
    const LiteralCase& c = GetParam();
    // Reads with the case's own language first, then with auto.
    for (const std::string& from : {c.from, std::string("auto")}) {
        // SCOPED_TRACE adds the language name to every failure reported in this pass.
        SCOPED_TRACE(from);
        // For cases marked this way, auto reads the text another way, so only the named language
        // is checked.
        if (from == "auto" && !c.autoReadsAlike)
            continue;
        ReadOptions options;
        options.from = from;
        options.endian = c.endian;
        options.joinTables = c.joinTables;
        // With no error expected, the reading must not throw and must give exactly the expected
        // hex.
        if (c.error.empty()) {
            ByteCollector out;
            EXPECT_NO_THROW(readDump(c.text, options, out));
            EXPECT_EQ(test::hexOf(out.bytes), c.bytes);
            // expectSameInPieces is given the text, the options and the bytes just read, so a
            // reading in pieces is held to the same result.
            test::expectSameInPieces(c.text, options, out.bytes, 5);
            // Skips the error checks below for a case that should succeed.
            continue;
        }
        // readToTheStop returns the DumpError that ended the reading, if one did, in stop.error.
        const test::ReadingStop stop = test::readToTheStop(c.text, options);
        // ASSERT ends the whole test when nothing stopped the reading, so the auto pass is not
        // tried after a failing named pass.
        ASSERT_TRUE(stop.error);
        // The stop line must match under both the named language and auto.
        EXPECT_EQ(stop.error->line(), c.errorLine) << stop.error->what();
        // The message fragment is checked only for the named language; under auto, only the line
        // counts.
        if (from == c.from) {
            EXPECT_NE(std::string(stop.error->what()).find(c.error), std::string::npos) << stop.error->what();
        }
    }
}

// Each case in kCases becomes one test, named through test::CaseName.
INSTANTIATE_TEST_SUITE_P(Languages, LiteralCaseTest, testing::ValuesIn(kCases), hexquill::test::CaseName());

// What the text cannot tell names the option that tells it.
TEST(LiteralRemedies, NameTheirOptions)
{
    // Pairs a language and a text with the remedy the error it raises must carry.
    struct Remedy {
        std::string from, text;
        DumpRemedy remedy;
    };
    // "%u4883" with no byte order stops both under percent-u and under auto; two named byte
    // strings in Python or Perl stop because joinTables is left unset here.
    for (const Remedy& r : {Remedy{"percent-u", "%u4883\n", DumpRemedy::ChooseByteOrder},
                            Remedy{"auto", "%u4883\n", DumpRemedy::ChooseByteOrder},
                            Remedy{"python", "a = b'A'\nb = b'B'\n", DumpRemedy::JoinTables},
                            Remedy{"perl", "my $a = \"A\";\nmy $b = \"B\";\n", DumpRemedy::JoinTables}}) {
        // Only from is set, so endian and joinTables keep whatever ReadOptions starts with.
        ReadOptions options;
        options.from = r.from;
        const test::ReadingStop stop = test::readToTheStop(r.text, options);
        ASSERT_TRUE(stop.error) << r.text;
        // The remedy carried by the error is compared, not its message, which is only streamed for
        // context.
        EXPECT_EQ(stop.error->remedy(), r.remedy) << r.from << ": " << stop.error->what();
    }
}

} // namespace
