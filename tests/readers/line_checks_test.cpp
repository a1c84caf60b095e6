// The checks that read a line by position, and the decoding of digits at
// known places: the vector versions and the plain references give the
// expected answer for every case, and the same answer on random input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "conversion/readers/digit_gather.h"
#include "conversion/readers/line_checks.h"

using namespace hexquill::dump;
using hexquill::Kernels;
using hexquill::ScopedKernels;

namespace {

const auto* chars(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Characters a hex digit test may take for a digit: the neighbours of each
// range, a control character that is a digit once 0x20 is set, and digits
// with the top bit set.
const std::string kNotDigits = "/:@G`g \x10\x16\x7F\x80\xB0\xC1\xE6";

TEST(LayoutOrLabelsDiffer, LayoutOnlyWhereTheMaskSays)
{
    const std::string model = "00401000  41 42 43 44 45 46 47 48  ABCDEFGH     ";
    std::string mask(model.size(), '\0');
    for (std::size_t i = 8; i < 34; ++i)
        mask[i] = model[i] == ' ' ? '\xFF' : '\0';
    ASSERT_EQ(model.size() % 16, 0u);
    const std::string noLabels;
    for (std::size_t at = 0; at < model.size(); ++at) {
        std::string line = model;
        line[at] = '~';
        const bool differs = mask[at] != '\0';
        EXPECT_EQ(layoutDiffersReference(chars(line), chars(model), chars(mask), model.size()), differs) << at;
        for (const Kernels& kernels : {Kernels::best(), Kernels::plain()}) {
            const ScopedKernels use(kernels);
            EXPECT_EQ(layoutOrLabelsDiffer(chars(line), chars(model), chars(mask), model.size(), chars(noLabels), 0),
                      differs)
                << at;
        }
    }
    EXPECT_FALSE(layoutOrLabelsDiffer(chars(model), chars(model), chars(mask), model.size(), chars(noLabels), 0));
}

// Label digits at 13, 14 and 26 ("<data+12>:" and "<a+9>:") in the first 32
// characters, a layout compared everywhere else in 48: every character at and
// beside a digit, and a layout character changed with the digits right.
TEST(LayoutOrLabelsDiffer, LabelsDecimalAndLayoutAsItIs)
{
    const std::string model = "0x4020 <data+12>:\t0x55 <a+9>:\t0x41\t0x42\t0x43    ";
    ASSERT_EQ(model.size(), 48u);
    std::string labels(32, '\0'), mask(48, '\xFF');
    for (const std::size_t at : {13, 14, 26}) {
        labels[at] = '\xFF';
        mask[at] = '\0';
    }
    for (int c = 0; c < 256; ++c) {
        for (const std::size_t at : {std::size_t{13}, std::size_t{26}, std::size_t{12}, std::size_t{40}}) {
            std::string line = model;
            line[at] = static_cast<char>(c);
            const bool differs = labels.size() > at && labels[at] != '\0' ? !(c >= '0' && c <= '9') : c != model[at];
            EXPECT_EQ(decimalWhereMaskedReference(chars(line), chars(labels), labels.size()) &&
                          !layoutDiffersReference(chars(line), chars(model), chars(mask), model.size()),
                      !differs)
                << c << " at " << at;
            for (const Kernels& kernels : {Kernels::best(), Kernels::plain()}) {
                const ScopedKernels use(kernels);
                EXPECT_EQ(layoutOrLabelsDiffer(chars(line), chars(model), chars(mask), model.size(), chars(labels),
                                               labels.size()),
                          differs)
                    << c << " at " << at;
            }
        }
    }
}

// Each length of plain digits, right or with one character that is no
// digit, in the vector part and in the tail.
TEST(DecodeHexPairs, VectorAndReferenceGiveTheBytesOrRefuse)
{
    std::mt19937 random(5);
    for (std::size_t count = 0; count <= 40; ++count) {
        for (int round = 0; round < 40; ++round) {
            std::vector<std::uint8_t> bytes(count);
            std::string text;
            for (std::uint8_t& byte : bytes) {
                byte = static_cast<std::uint8_t>(random());
                char pair[3];
                std::snprintf(pair, sizeof pair, round % 2 ? "%02X" : "%02x", byte);
                text += pair;
            }
            const bool spoilt = count != 0 && round % 4 == 3;
            if (spoilt)
                text[random() % text.size()] = kNotDigits[random() % kNotDigits.size()];
            for (const Kernels& kernels : {Kernels::best(), Kernels::plain()}) {
                const ScopedKernels use(kernels);
                std::vector<std::uint8_t> out(count);
                EXPECT_EQ(decodeHexPairs(chars(text), count, out.data()), !spoilt) << text;
                if (!spoilt) {
                    EXPECT_EQ(out, bytes) << text;
                }
            }
        }
    }
}

// Lines whose digits stand where dump layouts put them.
struct GatherCase {
    const char* name;
    std::string line;
    std::vector<std::uint16_t> nibbles;
};

std::vector<std::uint16_t> pairsFrom(std::size_t first, std::size_t count, std::size_t step)
{
    std::vector<std::uint16_t> nibbles;
    for (std::size_t i = 0; i < count; ++i) {
        nibbles.push_back(static_cast<std::uint16_t>(first + i * step));
        nibbles.push_back(static_cast<std::uint16_t>(first + i * step + 1));
    }
    return nibbles;
}

// Four-byte values written most significant first: memory order runs backwards.
std::vector<std::uint16_t> littleEndianWords(std::size_t first, std::size_t words)
{
    std::vector<std::uint16_t> nibbles;
    for (std::size_t w = 0; w < words; ++w)
        for (std::size_t b = 4; b-- > 0;) {
            nibbles.push_back(static_cast<std::uint16_t>(first + w * 9 + 2 * b));
            nibbles.push_back(static_cast<std::uint16_t>(first + w * 9 + 2 * b + 1));
        }
    return nibbles;
}

std::string withDigits(std::size_t length, const std::vector<std::uint16_t>& nibbles, std::mt19937& random)
{
    std::string line(length, ' ');
    for (const std::uint16_t at : nibbles)
        line[at] = "0123456789abcdefABCDEF"[random() % 22];
    return line;
}

TEST(DigitGather, VectorAndReferenceAgreeOnDumpLayouts)
{
    std::mt19937 random(9);
    const std::vector<std::pair<const char*, std::vector<std::uint16_t>>> layouts = {
        {"hexdump_bytes", pairsFrom(10, 16, 3)},
        {"xxd_groups_of_two", [] {
             std::vector<std::uint16_t> n;
             for (std::size_t i = 0; i < 16; ++i) {
                 n.push_back(static_cast<std::uint16_t>(10 + (i / 2) * 5 + (i % 2) * 2));
                 n.push_back(static_cast<std::uint16_t>(11 + (i / 2) * 5 + (i % 2) * 2));
             }
             return n;
         }()},
        {"little_endian_words", littleEndianWords(10, 4)},
        {"gdb_bytes_wide_apart", pairsFrom(20, 8, 5)},
        {"one_byte", pairsFrom(0, 1, 2)},
        {"many_bytes", pairsFrom(3, 64, 2)},
        {"far_apart", pairsFrom(1, 3, 40)},
    };
    for (const auto& [name, nibbles] : layouts) {
        const DigitGather plan = planDigitGather(nibbles);
        const std::size_t count = nibbles.size() / 2;
        const std::size_t length = std::max<std::size_t>(nibbles.back() + 1, plan.reach) + 1;
        for (int round = 0; round < 60; ++round) {
            std::string line = withDigits(length, nibbles, random);
            if (round % 3 == 2)
                line[nibbles[random() % nibbles.size()]] = kNotDigits[random() % kNotDigits.size()];
            std::vector<std::uint8_t> reference(count + 8), vector(count + 8);
            const bool referenceRead = gatherHexBytesReference(chars(line), nibbles.data(), count, reference.data());
            EXPECT_EQ(gatherHexBytes(chars(line), nibbles, plan, vector.data()), referenceRead) << name;
            EXPECT_EQ(round % 3 != 2, referenceRead) << name;
            if (referenceRead) {
                EXPECT_TRUE(std::equal(reference.begin(), reference.begin() + count, vector.begin())) << name;
            }
        }
    }
}

// Every character, as the first and as the second digit of a byte, in the
// first and in the second window of a step.
TEST(DigitGather, VectorAndReferenceAgreeOnEveryCharacter)
{
    const std::vector<std::uint16_t> nibbles = pairsFrom(10, 16, 3);
    const DigitGather plan = planDigitGather(nibbles);
    std::mt19937 random(4);
    const std::string digits = withDigits(std::max<std::size_t>(nibbles.back() + 1, plan.reach) + 1, nibbles, random);
    for (int c = 0; c < 256; ++c) {
        for (const std::size_t place : {std::size_t{0}, std::size_t{5}, std::size_t{13}, std::size_t{31}}) {
            std::string line = digits;
            line[nibbles[place]] = static_cast<char>(c);
            std::vector<std::uint8_t> reference(16 + 8), vector(16 + 8);
            const bool referenceRead = gatherHexBytesReference(chars(line), nibbles.data(), 16, reference.data());
            EXPECT_EQ(referenceRead, std::isxdigit(c) != 0) << c;
            EXPECT_EQ(gatherHexBytes(chars(line), nibbles, plan, vector.data()), referenceRead) << c << " at " << place;
            if (referenceRead) {
                EXPECT_TRUE(std::equal(reference.begin(), reference.begin() + 16, vector.begin())) << c << " at " << place;
            }
        }
    }
}

TEST(DigitGather, PlansStepsOfUpToEightBytesWithinTwoWindows)
{
    // hexdump: 16 bytes three characters apart, eight to a step.
    const DigitGather bytes = planDigitGather(pairsFrom(10, 16, 3));
    ASSERT_EQ(bytes.steps.size(), 2u);
    EXPECT_EQ(bytes.steps[1].firstByte, 8u);
    EXPECT_EQ(bytes.steps[1].from, 34u);
    EXPECT_EQ(bytes.reach, 66u);
    // gdb: eight bytes five characters apart do not fit two windows.
    EXPECT_GT(planDigitGather(pairsFrom(20, 8, 5)).steps.size(), 1u);
    // A byte's two digits more than 32 characters apart: no plan.
    std::vector<std::uint16_t> apart = {0, 40};
    EXPECT_TRUE(planDigitGather(apart).steps.empty());
}

} // namespace
