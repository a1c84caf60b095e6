// The address a run of lines expects, written as text and mask into the model
// line each line is compared with and, for its last two digits, compared
// apart: it matches the value's digits in that width, each letter in either
// case, and nothing else; stepped from address to address it matches the
// address reached, until one no longer fits.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "conversion/readers/address_digits.h"
#include "conversion/readers/line_checks.h"
#include "tests/common/test_names.h"

using namespace hexquill::dump;
using hexquill::Kernels;
using hexquill::ScopedKernels;

namespace {

const auto* chars(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Characters a hex digit test may take for a digit: the neighbours of each
// range, a control character that is a digit once 0x20 is set, and digits
// with the top bit set.
const std::string kNotDigits = "/:@G`g \x10\x16\x7F\x80\xB0\xC1\xE6";

// Whether text (16 characters, the first width compared) matches value's
// digits in the model written for it, by the vector and the plain compare,
// which must agree; false where value does not fit.
bool matches(const std::string& text, std::size_t width, std::uint64_t value)
{
    if (!fitsHexDigits(value, width))
        return false;
    std::string model(16, '\0'), mask(16, '\0');
    writeHexDigits(reinterpret_cast<unsigned char*>(model.data()), reinterpret_cast<unsigned char*>(mask.data()), width,
                   value);
    const auto matchesWith = [&](const Kernels& kernels) {
        const ScopedKernels use(kernels);
        return !layoutOrLabelsDiffer(chars(text), chars(model), chars(mask), 16, chars(mask), 0);
    };
    const bool plain = matchesWith(Kernels::plain());
    EXPECT_EQ(matchesWith(Kernels::best()), plain) << text;
    return plain;
}

std::string digitsOf(std::uint64_t value, std::size_t width, bool upper)
{
    char text[40];
    std::snprintf(text, sizeof text, upper ? "%016llX" : "%016llx", static_cast<unsigned long long>(value));
    return std::string(text).substr(16 - width);
}

struct AddressCase {
    const char* name;
    std::string text; // padded to 16 characters by the test
    std::size_t width;
    std::uint64_t value;
    bool matches;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

const AddressCase kAddressCases[] = {
    {"lower_case", "004010a0", 8, 0x4010A0, true},
    {"upper_case", "004010A0", 8, 0x4010A0, true},
    {"mixed_case", "00AbCdEf", 8, 0xABCDEF, true},
    {"one_digit", "7", 1, 7, true},
    {"sixteen_digits", "ffffffffffffffff", 16, ~std::uint64_t{0}, true},
    {"sixteen_digits_one_less", "fffffffffffffffe", 16, ~std::uint64_t{0}, false},
    {"value_wider_than_the_digits", "00000000", 8, 0x100000000, false},
    {"one_digit_wrong", "00401010", 8, 0x401000, false},
    {"zero_missing", "0401000 ", 8, 0x401000, false},
    {"control_character_for_digit", std::string("004010\x10\x30", 8), 8, 0x401000, false},
    {"control_character_for_letter", std::string("004010\x01\x30", 8), 8, 0x4010A0, false},
    {"at_sign_for_a", "004010@0", 8, 0x4010A0, false},
    {"backquote_for_a", "004010`0", 8, 0x4010A0, false},
    {"high_bit_digit", "004010\xB0" "0", 8, 0x401000, false},
    {"high_bit_letter", "004010\xE1" "0", 8, 0x4010A0, false},
    {"letter_after_f", "0040100g", 8, 0x401000, false},
    {"colon_for_a", "0040100:", 8, 0x40100A, false},
    {"characters_after_the_width_ignored", "00401000: 41", 8, 0x401000, true},
};

class AddressDigitsTest : public testing::TestWithParam<AddressCase> {};

TEST_P(AddressDigitsTest, MatchOnlyTheValueInThatWidth)
{
    const AddressCase& c = GetParam();
    std::string text = c.text;
    text.resize(16, ' ');
    EXPECT_EQ(matches(text, c.width, c.value), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Addresses, AddressDigitsTest, testing::ValuesIn(kAddressCases),
                         hexquill::test::CaseName());

TEST(AddressDigits, MatchRandomAddressesInEitherCaseAndNothingElse)
{
    std::mt19937_64 random(3);
    for (int round = 0; round < 4000; ++round) {
        const std::size_t width = 1 + random() % 16;
        const std::uint64_t value = random() >> (random() % 64);
        std::string digits = digitsOf(value, width, false);
        for (char& c : digits)
            if (random() % 2)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        bool right = fitsHexDigits(value, width);
        if (round % 3 == 0) {
            const std::size_t at = random() % width;
            digits[at] = kNotDigits[random() % kNotDigits.size()];
            right = false;
        }
        digits.resize(16, '0');
        EXPECT_EQ(matches(digits, width, value), right) << digits << " " << width;
    }
}

// Every character in either place of a pair, the other right.
TEST(HexPair, MatchesTheDigitsOfItsByteInEitherCaseAndNothingElse)
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::string lower = digitsOf(static_cast<std::uint64_t>(byte), 2, false);
        for (std::size_t place = 0; place < 2; ++place) {
            for (int c = 0; c < 256; ++c) {
                std::string pair = lower;
                pair[place] = static_cast<char>(c);
                const bool right = std::tolower(c) == lower[place] && std::isxdigit(c);
                EXPECT_EQ(hexPairIs(chars(pair), static_cast<std::uint8_t>(byte)), right) << byte << ": " << c;
            }
        }
    }
}

struct StepCase {
    const char* name;
    std::size_t width;
    std::uint64_t start, step;
    int steps;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const StepCase kStepCases[] = {
    {"sixteen_bytes_a_line", 8, 0x7FF0, 16, 600},
    {"eight_bytes_a_line", 4, 0x4020, 8, 700},
    {"byte_a_line", 2, 0xF0, 1, 20},
    {"two_digits_run_out", 2, 0xE0, 16, 3},
    {"wide_lines_past_a_carry", 6, 0xFFF00, 0x30, 20},
    {"lines_wider_than_the_last_two_digits", 8, 0x1000, 0x1F0, 40},
    {"out_of_eight_digits", 8, 0xFFFFFF80, 16, 20},
    {"sixteen_digits_round_to_zero", 16, ~std::uint64_t{0x3F}, 16, 8},
    {"sixteen_digits_past_the_last_two", 16, 0x0123456789ABCDEF, 0x1000, 8},
};

// Whether an address written as text matches the one expected: the model's
// digits by the layout compare, the last two apart.
bool expects(const ExpectedAddress& expected, const std::string& model, const std::string& mask, std::string text)
{
    text.resize(16, ' ');
    std::string paddedModel = model, paddedMask = mask;
    paddedModel.resize(16, ' ');
    paddedMask.resize(16, '\0');
    return !layoutOrLabelsDiffer(chars(text), chars(paddedModel), chars(paddedMask), 16, chars(paddedMask), 0) &&
           expected.lastDigitsMatch(chars(text));
}

class ExpectedAddressTest : public testing::TestWithParam<StepCase> {};

TEST_P(ExpectedAddressTest, MatchesEachAddressInTurnUntilOneDoesNotFit)
{
    const StepCase& c = GetParam();
    std::string model(c.width, '?'), mask(c.width, '?');
    ExpectedAddress expected(reinterpret_cast<unsigned char*>(model.data()), reinterpret_cast<unsigned char*>(mask.data()),
                             c.width, c.start);
    std::mt19937 random(6);
    for (int i = 0; i < c.steps; ++i) {
        const std::uint64_t address = expected.value();
        std::string text = digitsOf(address, c.width, false);
        for (char& digit : text)
            if (random() % 2)
                digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
        ASSERT_TRUE(expects(expected, model, mask, text)) << text;
        // Each digit wrong in turn.
        for (std::size_t at = 0; at < c.width; ++at) {
            std::string wrong = text;
            wrong[at] = wrong[at] == '0' ? '1' : '0';
            EXPECT_FALSE(expects(expected, model, mask, wrong)) << wrong << " for " << text;
        }
        const bool fits = fitsHexDigits(address + c.step, c.width);
        ASSERT_EQ(expected.step(c.step), fits) << i;
        EXPECT_EQ(expected.value(), fits ? address + c.step : address) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ExpectedAddressTest, testing::ValuesIn(kStepCases),
                         hexquill::test::CaseName());

} // namespace
