/*
 * Checks columnAgrees, the check the readers use, and columnAgreesReference against one rule. A
 * shown column agrees with its bytes when each byte from 0x20 to 0x7E appears as itself and every
 * other byte appears as a dot. The fixed cases run through both functions. Random columns compare
 * the answer under the best kernels and under the plain kernels with the reference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "conversion/readers/column_agreement.h"
#include "tests/common/test_names.h"

using namespace hexquill::dump;
using hexquill::Kernels;
using hexquill::ScopedKernels;

namespace {

struct ColumnCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string shown;
    bool agrees;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

// Bytes 0 to count-1 in order; with a count of 256, every value appears once.
std::vector<std::uint8_t> firstBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

std::vector<std::uint8_t> allBytes() { return firstBytes(256); }

// The column a correct dump shows for allBytes: 0x20 through 0x7E as themselves, every other byte
// as a dot.
std::string shownAll()
{
    std::string shown;
    for (int byte = 0; byte < 256; ++byte)
        shown += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
    return shown;
}

// text is taken by value, so the character is changed in a copy and shownAll's result stays as it
// was.
std::string withCharacter(std::string text, std::size_t at, char c)
{
    text[at] = c;
    return text;
}

// Each column at or one step past the edges of the printable range, in the
// vector part and in the tail that follows it.
const ColumnCase kColumnCases[] = {
    {"empty", {}, "", true},
    {"every_byte", allBytes(), shownAll(), true},
    {"first_printable_shown_as_dot", {0x20}, ".", false},
    {"last_printable_shown_as_dot", {0x7E}, ".", false},
    {"below_printable_shown_as_itself", {0x1F}, "\x1F", false},
    {"delete_shown_as_itself", {0x7F}, "\x7F", false},
    {"high_byte_shown_as_itself", {0xE9}, "\xE9", false},
    {"dot_byte_shows_a_dot", {0x2E}, ".", true},
    {"wrong_character_in_the_vector_part", allBytes(), withCharacter(shownAll(), 0x41, 'B'), false},
    {"wrong_character_in_the_last_block", allBytes(), withCharacter(shownAll(), 0xFF, 'x'), false},
    {"wrong_character_in_the_tail",
     firstBytes(0x50),
     withCharacter(shownAll().substr(0, 0x50), 0x4F, 'N'), false},
    {"seventeen_bytes_agreeing", std::vector<std::uint8_t>(17, 0x41), std::string(17, 'A'), true},
};

class ColumnAgreementTest : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnAgreementTest, ReferenceCheck)
{
    const ColumnCase& c = GetParam();
    EXPECT_EQ(columnAgreesReference(c.bytes.data(), reinterpret_cast<const unsigned char*>(c.shown.data()), c.bytes.size()),
              c.agrees);
}

TEST_P(ColumnAgreementTest, CheckTheReadersUse)
{
    const ColumnCase& c = GetParam();
    EXPECT_EQ(columnAgrees(c.bytes.data(), reinterpret_cast<const unsigned char*>(c.shown.data()), c.bytes.size()), c.agrees);
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnAgreementTest, testing::ValuesIn(kColumnCases),
                         hexquill::test::CaseName());

// Random columns of every length up to three vector blocks, each right or with
// one character changed: the vector and the reference check answer alike.
TEST(ColumnAgreement, VectorAndReferenceAgreeOnRandomColumns)
{
    std::mt19937 random(7);
    // Every length from empty up to 48 is tried, so each leftover count after whole blocks is met,
    // as well as the whole blocks themselves.
    for (std::size_t length = 0; length <= 48; ++length) {
        for (int round = 0; round < 50; ++round) {
            std::vector<std::uint8_t> bytes(length);
            for (auto& byte : bytes)
                byte = static_cast<std::uint8_t>(random());
            std::string shown;
            for (const std::uint8_t byte : bytes)
                shown += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
            // Odd rounds overwrite one random place with a random character, which may be the
            // character already there. Those rounds therefore check only that the kernels give the
            // reference's answer.
            if (length != 0 && round % 2 == 1)
                shown[random() % length] = static_cast<char>(random());
            const auto* text = reinterpret_cast<const unsigned char*>(shown.data());
            const bool reference = columnAgreesReference(bytes.data(), text, length);
            // ScopedKernels selects each kernel set for the calls inside its scope, so both the
            // vector path and the plain path are compared with the reference.
            for (const Kernels& kernels : {Kernels::best(), Kernels::plain()}) {
                const ScopedKernels use(kernels);
                EXPECT_EQ(columnAgrees(bytes.data(), text, length), reference) << "length " << length;
            }
            // Even rounds leave the column as it was built, so the reference itself must accept
            // it.
            if (round % 2 == 0) {
                EXPECT_TRUE(reference);
            }
        }
    }
}

} // namespace
