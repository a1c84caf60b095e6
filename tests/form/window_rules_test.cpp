/*
 * Tests the text rules the windows use: turning an executable's file name into a title, ending a
 * message with a full stop, building the error box from both, and marking menu captions with
 * mnemonics. Each rule runs over a table of named text cases through gtest value parameters, and
 * the case names become test names.
 */
#include "form/window_rules.h"
#include "tests/common/test_names.h"

#include <gtest/gtest.h>

namespace {

using hexquill::form::errorBoxFor;
using hexquill::form::mnemonicOf;
using hexquill::form::titleFromFileName;
using hexquill::form::withAutomaticMnemonics;
using hexquill::form::withFullStop;

// in is the text given to the rule and out the text it must return; name becomes the test's name.
struct TextCase {
    const char* name;
    std::string_view in;
    std::string_view out;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TitleTest : public testing::TestWithParam<TextCase> {};

TEST_P(TitleTest, FirstCharacterAsItStandsTheRestLowered)
{
    EXPECT_EQ(titleFromFileName(GetParam().in), GetParam().out);
}

// The title is the file name up to its first dot, with the first character kept and the rest
// lowered. So "HEXQUILL.EXE" becomes "Hexquill" and ".hidden" leaves nothing. Lowering reaches
// beyond ASCII, while other characters and invalid bytes pass through.
INSTANTIATE_TEST_SUITE_P(, TitleTest,
    testing::Values(TextCase{"plain_lower_case", "hexquill", "hexquill"},
                    TextCase{"upper_case_with_extension", "HEXQUILL.EXE", "Hexquill"},
                    TextCase{"mixed_case", "HexQuill.exe", "Hexquill"},
                    TextCase{"cut_at_the_first_dot", "Hexquill.tar.gz", "Hexquill"},
                    TextCase{"digit_first", "7ZIP.EXE", "7zip"},
                    TextCase{"single_character", "x.exe", "x"},
                    TextCase{"underscore_and_digits", "WINDOW_TESTS2", "Window_tests2"},
                    TextCase{"Latin1_lowered", "\xC3\x84RGER.EXE", "\xC3\x84rger"},             // ÄRGER
                    TextCase{"Cyrillic_lowered", "\xD0\x94\xD0\x90\xD0\x9C\xD0\x9F", "\xD0\x94\xD0\xB0\xD0\xBC\xD0\xBF"}, // ДАМП
                    TextCase{"multiplication_sign_kept", "A\xC3\x97" "B", "A\xC3\x97" "b"},
                    TextCase{"invalid_UTF8_kept", "A\xFF" "B", "A\xFF" "b"},
                    TextCase{"leading_dot", ".hidden", ""},
                    TextCase{"empty", "", ""}),
    hexquill::test::CaseName());

class FullStopTest : public testing::TestWithParam<TextCase> {};

TEST_P(FullStopTest, AddedAfterCharactersAboveTheFullStop)
{
    EXPECT_EQ(withFullStop(GetParam().in), GetParam().out);
}

// A full stop is added only when the last character's code is above 46, the full stop's own. So
// "/" (47) and ":" get one, and non-ASCII endings count as above. "-", ",", ")", a blank, "!" and
// an empty text are left as they are.
INSTANTIATE_TEST_SUITE_P(, FullStopTest,
    testing::Values(TextCase{"letter", "RichEdit line insertion error", "RichEdit line insertion error."},
                    TextCase{"digit", "Code 7", "Code 7."},
                    TextCase{"slash_code_47", "a/", "a/."},
                    TextCase{"non_ASCII_letter", "g\xC3\xA9n\xC3\xA9r\xC3\xA9\x65", "g\xC3\xA9n\xC3\xA9r\xC3\xA9\x65."},
                    TextCase{"non_ASCII_last", "d\xC3\xA9", "d\xC3\xA9."},
                    TextCase{"full_stop_code_46", "Done.", "Done."},
                    TextCase{"colon", "Reason:", "Reason:."},
                    TextCase{"minus_code_45", "a-", "a-"},
                    TextCase{"comma", "a,", "a,"},
                    TextCase{"closing_parenthesis", "(a)", "(a)"},
                    TextCase{"blank", "trailing ", "trailing "},
                    TextCase{"exclamation_mark", "Stop!", "Stop!"},
                    TextCase{"empty", "", ""}),
    hexquill::test::CaseName());

// From the executable's path to the error box's title.
class ErrorBoxTest : public testing::TestWithParam<TextCase> {};

// Only the part after the last slash or backslash gives the title, so dots in directories never
// cut it.
TEST_P(ErrorBoxTest, TitleOfTheExecutableAndMessageWithFullStop)
{
    EXPECT_EQ(errorBoxFor("RichEdit line insertion error", GetParam().in),
              (hexquill::form::ErrorBox{std::string(GetParam().out), "RichEdit line insertion error."}));
}

INSTANTIATE_TEST_SUITE_P(, ErrorBoxTest,
    testing::Values(TextCase{"file_name", "HEXQUILL.EXE", "Hexquill"},
                    TextCase{"posix_path", "/usr/bin/hexquill", "hexquill"},
                    TextCase{"windows_path", "C:\\Program Files\\HQ.v2\\HEXQUILL.EXE", "Hexquill"},
                    TextCase{"mixed_separators", "C:/tools\\My.Dir/Hexquill.exe", "Hexquill"},
                    TextCase{"dot_in_directory", "/opt/hq.d/hexquill", "hexquill"}),
    hexquill::test::CaseName());

struct MnemonicCase {
    const char* name;
    // The captions of one menu level in item order, and the captions the rule must return.
    std::vector<std::string> in;
    std::vector<std::string> out;
};

void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.name; }

class MnemonicTest : public testing::TestWithParam<MnemonicCase> {};

TEST_P(MnemonicTest, FirstFreeLetterOrDigitInItemOrder)
{
    EXPECT_EQ(withAutomaticMnemonics(GetParam().in), GetParam().out);
}

// Letters are taken case-blind in item order, so after "Copy" takes C, "Cut" gets u and "Close"
// gets l. A caption's own mark is kept and reserves that letter even against earlier items: "Copy"
// then "&Cut" gives "C&opy". "&&" is a literal ampersand. A caption with no free letter or digit
// stays unmarked, as "21" after 1 and 2 are taken.
INSTANTIATE_TEST_SUITE_P(, MnemonicTest,
    testing::Values(
        MnemonicCase{"menu_bar", {"File", "Convert"}, {"&File", "&Convert"}},
        MnemonicCase{"own_mnemonic_kept", {"&Exit"}, {"&Exit"}},
        MnemonicCase{"table_items",
                     {"ASM table", "C++ table", "Delphi table", "VB table"},
                     {"&ASM table", "&C++ table", "&Delphi table", "&VB table"}},
        MnemonicCase{"taken_letters_skipped", {"Copy", "Cut", "Close"}, {"&Copy", "C&ut", "C&lose"}},
        MnemonicCase{"case_ignored", {"apple", "Avocado"}, {"&apple", "A&vocado"}},
        MnemonicCase{"later_own_mnemonic_reserved", {"Copy", "&Cut"}, {"C&opy", "&Cut"}},
        MnemonicCase{"own_mnemonic_counts_case_blind", {"&edit", "Exit"}, {"&edit", "E&xit"}},
        MnemonicCase{"blanks_and_signs_passed_over", {"... + x"}, {"... + &x"}},
        MnemonicCase{"digits", {"1st", "12", "21"}, {"&1st", "1&2", "21"}},
        MnemonicCase{"nothing_left", {"A", "a", "..."}, {"&A", "a", "..."}},
        MnemonicCase{"literal_ampersand", {"&&Save"}, {"&&&Save"}},
        MnemonicCase{"non_ASCII_passed_over", {"\xC3\x84rger"}, {"\xC3\x84&rger"}},
        MnemonicCase{"empty_level", {}, {}}),
    hexquill::test::CaseName());

// The marked character comes back upper-cased; a doubled or trailing ampersand marks nothing and
// gives '\0'.
TEST(MnemonicOfTest, ReadsTheMarkedCharacter)
{
    EXPECT_EQ(mnemonicOf("&Exit"), 'E');
    EXPECT_EQ(mnemonicOf("C&onvert"), 'O');
    EXPECT_EQ(mnemonicOf("&&Save"), '\0');
    EXPECT_EQ(mnemonicOf("Save&"), '\0');
}

} // namespace
