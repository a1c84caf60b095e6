#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "conversion/readers/column_agreement_reference.h"
#include "conversion/readers/digit_gather.h"
#if HEXQUILL_VECTOR_KERNELS
#include "conversion/readers/column_agreement_sse2.h"
#endif

// A column that shows each byte as itself where it prints and as a middle dot
// ('·', two bytes in UTF-8) where it does not, with separators between groups
// of characters (pwntools' '│'). The plain reference compares it character by
// character; with SSSE3 (where the digit gather is built) up to four bytes at a
// time are shuffled into the characters they show and compared at once.
namespace hexquill::dump {

// Up to four bytes of the column, and the separator if one follows them.
struct DottedGroup {
    std::uint16_t firstByte = 0; // among the line's bytes
    std::uint8_t bytes = 0;      // 0 to 4
    std::uint8_t separated = 0;  // the separator's length when it follows, else 0
    // Taken from the above once, for dottedColumnEndSsse3: a bit for each of
    // the bytes, their characters' length when none is a dot, and the first
    // of the shuffles for that separator.
    std::uint8_t byteBits = 0, plainLength = 0, shuffles = 0;
};

struct DottedColumn {
    std::vector<DottedGroup> groups; // empty: the column is not of this kind
    // What the characters are made of besides the bytes: four zeros (where
    // the bytes go), the dot's two bytes, then the separator.
    std::array<unsigned char, 16> marks{};
    std::size_t longest = 0; // the longest column the groups allow
    // Whether dottedColumnEndSsse3 takes it: at most 16 bytes, and only
    // groups of four bytes have a separator after them.
    bool fitsSsse3 = false;
};

// The groups of a column laid out as `column` (the text between its marks)
// for a line of `count` bytes: each character but a separator stands for the
// next byte. No groups where the separator could be taken for a character of
// the column (it must start with a byte of 0x80 or above other than the dot's
// 0xC2, and be 1 to 4 bytes long) or the column shows fewer bytes.
DottedColumn planDottedColumn(std::string_view column, std::string_view separator, std::size_t count);

// Where the column that starts at `column` and shows `bytes` as the plan's
// groups ends; nullptr where it shows them otherwise. Reads no further than limit.
inline const unsigned char* dottedColumnEndReference(const unsigned char* column, const unsigned char* limit,
                                                     const std::uint8_t* bytes, const DottedColumn& plan)
{
    const unsigned char* at = column;
    for (const DottedGroup& group : plan.groups) {
        for (std::size_t i = 0; i < group.bytes; ++i) {
            const std::uint8_t byte = bytes[group.firstByte + i];
            if (printableAscii(byte)) {
                if (at == limit || *at != byte)
                    return nullptr;
                ++at;
            } else {
                if (limit - at < 2 || at[0] != 0xC2 || at[1] != 0xB7)
                    return nullptr;
                at += 2;
            }
        }
        if (static_cast<std::size_t>(limit - at) < group.separated ||
            std::memcmp(at, plan.marks.data() + 6, group.separated) != 0)
            return nullptr;
        at += group.separated;
    }
    return at;
}

#if HEXQUILL_VECTOR_KERNELS
namespace detail {

// For each length of separator (0 to 4) and each pattern of dots among four
// bytes (bit i set: byte i shows a dot), the shuffle that makes the
// characters they show, then the separator, out of the four bytes in lanes 0
// to 3, the dot's two bytes in lanes 4 and 5 and the separator from lane 6.
struct DotShuffle {
    alignas(16) std::array<std::uint8_t, 16> lanes;
};
inline constexpr std::array<DotShuffle, 5 * 16> kDotShuffles = [] {
    std::array<DotShuffle, 5 * 16> shuffles{};
    for (std::size_t separator = 0; separator <= 4; ++separator) {
        for (std::size_t pattern = 0; pattern < 16; ++pattern) {
            std::array<std::uint8_t, 16>& lanes = shuffles[16 * separator + pattern].lanes;
            lanes.fill(0x80);
            std::size_t out = 0;
            for (std::uint8_t byte = 0; byte < 4; ++byte) {
                if (pattern >> byte & 1) {
                    lanes[out++] = 4;
                    lanes[out++] = 5;
                } else {
                    lanes[out++] = byte;
                }
            }
            for (std::uint8_t i = 0; i < separator; ++i)
                lanes[out++] = static_cast<std::uint8_t>(6 + i);
        }
    }
    return shuffles;
}();

// The count of set bits of each pattern.
inline constexpr std::array<std::uint8_t, 16> kDotCounts = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

} // namespace detail

// The same as the reference for a plan whose vector is true; reads 16 bytes
// at `bytes`, and up to 16 characters past the plan's longest column.
__attribute__((target("ssse3"))) inline const unsigned char*
dottedColumnEndSsse3(const unsigned char* column, const std::uint8_t* bytes, const DottedColumn& plan)
{
    // Printable bytes, 0x20 to 0x7E, are -0x60 to -0x02 once the top bit flips.
    const __m128i flipped = _mm_xor_si128(loadBytes16(bytes), _mm_set1_epi8(static_cast<char>(0x80)));
    const __m128i prints = _mm_and_si128(_mm_cmpgt_epi8(flipped, _mm_set1_epi8(static_cast<char>(0x1F ^ 0x80))),
                                         _mm_cmplt_epi8(flipped, _mm_set1_epi8(static_cast<char>(0x7F ^ 0x80))));
    const unsigned dots = ~static_cast<unsigned>(_mm_movemask_epi8(prints));
    const __m128i marks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plan.marks.data()));
    const unsigned char* at = column;
    for (const DottedGroup& group : plan.groups) {
        // Bytes beyond the group's count as no dots; their characters are not compared.
        const unsigned pattern = dots >> group.firstByte & group.byteBits;
        std::uint32_t four;
        std::memcpy(&four, bytes + group.firstByte, sizeof four);
        const __m128i source = _mm_or_si128(_mm_cvtsi32_si128(static_cast<int>(four)), marks);
        const __m128i shown = _mm_shuffle_epi8(source, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                                           detail::kDotShuffles[group.shuffles + pattern].lanes.data())));
        const unsigned same = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), shown)));
        const unsigned length = group.plainLength + detail::kDotCounts[pattern];
        if ((~same & ((1u << length) - 1)) != 0)
            return nullptr;
        at += length;
    }
    return at;
}
#endif

} // namespace hexquill::dump
