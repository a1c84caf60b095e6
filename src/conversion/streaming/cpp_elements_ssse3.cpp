#include "conversion/streaming/cpp_elements.h"

#if HEXQUILL_VECTOR_KERNELS
#include <array>
#include <tmmintrin.h>

namespace hexquill {

namespace {

// Eight pairs (16 bytes) make eight elements (40 bytes): for each output byte
// the pair character it takes (-128: none) and the fixed character it holds.
struct ElementPattern {
    std::array<signed char, 48> take{};
    std::array<char, 48> fixed{};
};

constexpr ElementPattern makeElementPattern()
{
    constexpr char kElement[] = "0x??,";
    ElementPattern pattern;
    for (int at = 0; at < 40; ++at) {
        const int element = at / 5, place = at % 5;
        const bool digit = kElement[place] == '?';
        pattern.take[at] = static_cast<signed char>(digit ? 2 * element + place - 2 : -128);
        pattern.fixed[at] = digit ? '\0' : kElement[place];
    }
    for (int at = 40; at < 48; ++at)
        pattern.take[at] = -128;
    return pattern;
}

constexpr ElementPattern kPattern = makeElementPattern();

__attribute__((target("ssse3"))) __m128i load(const void* at)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

} // namespace

__attribute__((target("ssse3"))) char* writeCppElementsSsse3(char* out, const char* pairs, std::size_t count)
{
    const __m128i take0 = load(kPattern.take.data()), take1 = load(kPattern.take.data() + 16),
                  take2 = load(kPattern.take.data() + 32);
    const __m128i fixed0 = load(kPattern.fixed.data()), fixed1 = load(kPattern.fixed.data() + 16),
                  fixed2 = load(kPattern.fixed.data() + 32);
    std::size_t left = count;
    for (; left >= 8; left -= 8, pairs += 16, out += 40) {
        const __m128i eight = load(pairs);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_shuffle_epi8(eight, take0), fixed0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_or_si128(_mm_shuffle_epi8(eight, take1), fixed1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 32), _mm_or_si128(_mm_shuffle_epi8(eight, take2), fixed2));
    }
    return writeCppElementsReference(out, pairs, left);
}

} // namespace hexquill
#endif
