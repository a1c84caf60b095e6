/*
 * Checks quoteName against a table of raw names and the text a shell such as bash reads back as
 * the same bytes. Printable text, valid UTF-8 of two and four bytes among it, goes inside single
 * quotes, and a single quote closes the quoting, is written as \' and opens it again. Control
 * bytes, C1 controls written in UTF-8, and invalid or overlong UTF-8 become octal escapes inside
 * $'...', so a line feed in a name cannot start what looks like a new message line.
 */
#include <gtest/gtest.h>

#include "cli/quote.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

struct QuoteCase {
    const char* name;
    std::string_view raw;
    std::string_view quoted;
};

// For example "a\xC2\x9B" is valid UTF-8 for a C1 control, so its two bytes still go out as
// \302\233 (0xC2 and 0x9B in octal). The NUL row is built with an explicit length of 2, so its
// first byte does not end the view.
const QuoteCase kQuoteCases[] = {
    {"plain", "dump.txt", "'dump.txt'"},
    {"empty", "", "''"},
    {"blanks_and_shell_characters", "my dump $(x) *.txt", "'my dump $(x) *.txt'"},
    {"windows_path", "C:\\dumps\\a.txt", "'C:\\dumps\\a.txt'"},
    {"quote_inside", "it's", "'it'\\''s'"},
    {"quote_first", "'a", "\\''a'"},
    {"line_feed", "a\nb", "'a'$'\\n''b'"},
    {"forged_message", "x\nhexquill-convert: ok", "'x'$'\\n''hexquill-convert: ok'"},
    {"carriage_return_and_tab", "a\r\tb", "'a'$'\\r\\t''b'"},
    {"escape_sequence", "\x1b[2Jx", "$'\\033''[2Jx'"},
    {"nul_and_delete", std::string_view("\0\x7f", 2), "$'\\000\\177'"},
    {"cyrillic_kept", "\xD0\xB4\xD0\xB0\xD0\xBC\xD0\xBF.txt", "'\xD0\xB4\xD0\xB0\xD0\xBC\xD0\xBF.txt'"},
    {"c1_control", "a\xC2\x9B" "b", "'a'$'\\302\\233''b'"},
    {"invalid_utf8", "a\xFF\xC3", "'a'$'\\377\\303'"},
    {"overlong_and_surrogate", "\xC0\xAF\xED\xA0\x80", "$'\\300\\257\\355\\240\\200'"},
    {"four_byte_character", "\xF0\x9F\x98\x80", "'\xF0\x9F\x98\x80'"},
};

void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

class QuoteTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTest, QuotesAsAShellReadsItBack)
{
    EXPECT_EQ(quoteName(GetParam().raw), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Names, QuoteTest, testing::ValuesIn(kQuoteCases),
                         hexquill::test::CaseName());

} // namespace
