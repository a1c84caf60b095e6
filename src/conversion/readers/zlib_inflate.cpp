// Inflate (deflate's stored, fixed and dynamic Huffman blocks) of a zlib
// stream, for the payload of git's binary patches: the Windows build has no
// zlib to link.
#include "conversion/readers/zlib_inflate.h"

#include <algorithm>
#include <array>

namespace hexquill::dump {

namespace {

// The error an Inflater method throws to stop decoding; inflateZlib catches it and returns its
// text.
struct Bad {
    std::string what;
};

// Codes of up to 9 bits are found with one lookup in a 512-entry table; longer codes fall back to
// the bit-by-bit walk in decode().
constexpr unsigned kFastBits = 9;

// A canonical Huffman code: how many codes of each length, and the symbols in
// the order of their codes; and, for the codes of up to kFastBits bits, the
// symbol and length at the next kFastBits bits of the stream (length 0: a
// longer code).
struct Huffman {
    // counts[0] also counts the unused symbols (length 0), but the canonical walk in build() and
    // decode() starts at length 1.
    std::array<std::uint16_t, 16> counts{};
    std::array<std::uint16_t, 320> symbols{};
    struct Fast {
        std::uint16_t symbol = 0;
        std::uint8_t length = 0;
    };
    std::array<Fast, 1u << kFastBits> fast{};
};

class Inflater {
public:
    Inflater(std::span<const std::uint8_t> in, std::uint64_t size, std::vector<std::uint8_t>& out)
        : in_(in), size_(size), out_(out)
    {
    }

    void run()
    {
        if (in_.size() < 2)
            throw Bad{"no zlib header"};
        // The checks are: compression method 8, a window field of at most 7, the two header bytes
        // read big-endian being a multiple of 31, and no preset dictionary flag. For example, 0x78
        // 0x9C gives 30876, which is 31 × 996.
        if ((in_[0] & 0x0F) != 8 || (in_[0] >> 4) > 7 || (in_[0] << 8 | in_[1]) % 31 != 0 || (in_[1] & 0x20) != 0)
            throw Bad{"no zlib header of a deflate stream"};
        position_ = 2;
        // Deflate makes no more than 1032 bytes of one.
        out_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size_, in_.size() * std::uint64_t{1032})));
        bool last = false;
        while (!last) {
            // Bits are read least significant first, so the final-block flag comes before the two
            // type bits.
            last = bits(1) == 1;
            switch (bits(2)) {
            case 0: stored(); break;
            case 1: fixed(); break;
            case 2: dynamic(); break;
            default: throw Bad{"a deflate block of the reserved type 3"};
            }
        }
        // The Adler-32 sum starts on a byte boundary and is stored big-endian, which is why each
        // byte shifts in from the right.
        alignToByte();
        std::uint32_t sum = 0;
        for (int i = 0; i < 4; ++i)
            sum = sum << 8 | byte();
        // The stream must end exactly at the sum. Its size and sum are checked only after the
        // whole stream has been read.
        if (position_ != in_.size())
            throw Bad{"data after the end of the zlib stream"};
        if (out_.size() != size_)
            throw Bad{"it inflates to " + std::to_string(out_.size()) + " bytes"};
        if (sum != adler32())
            throw Bad{"its Adler-32 sum does not agree with its bytes"};
    }

private:
    std::uint8_t byte()
    {
        if (position_ == in_.size())
            throw Bad{"the zlib stream is cut short"};
        return in_[position_++];
    }

    // Takes bits from the low end of the buffer and loads whole bytes as needed, so a cut-short
    // stream throws. With count 0 the mask is 0: it returns 0 and reads nothing.
    unsigned bits(unsigned count)
    {
        while (bitCount_ < count) {
            bitBuffer_ |= static_cast<std::uint32_t>(byte()) << bitCount_;
            bitCount_ += 8;
        }
        const unsigned value = bitBuffer_ & ((1u << count) - 1);
        bitBuffer_ >>= count;
        bitCount_ -= count;
        return value;
    }

    void put(std::uint8_t value)
    {
        // This caps the output at size_ while decoding. run() later requires the output to reach
        // exactly that size.
        if (out_.size() == size_)
            throw Bad{"it inflates to more than " + std::to_string(size_) + " bytes"};
        out_.push_back(value);
    }

    // Drops the bits left of the byte being read, and gives back the whole
    // bytes decode() read ahead.
    void alignToByte()
    {
        // decode() may have loaded whole bytes that it never used. Those go back to the input, and
        // the bits left of the partial byte are dropped. For example, with 11 bits buffered, one
        // byte is returned and 3 bits are lost.
        position_ -= bitCount_ / 8;
        bitBuffer_ = 0;
        bitCount_ = 0;
    }

    void stored()
    {
        alignToByte();
        unsigned length = byte();
        length |= static_cast<unsigned>(byte()) << 8;
        unsigned complement = byte();
        complement |= static_cast<unsigned>(byte()) << 8;
        // LEN and NLEN are little-endian, and NLEN must be LEN's ones' complement. For example, a
        // length of 5 needs 0xFFFA.
        if (length != (~complement & 0xFFFF))
            throw Bad{"a stored deflate block whose length and its complement disagree"};
        for (unsigned i = 0; i < length; ++i)
            put(byte());
    }

    // Builds a canonical code from per-symbol lengths, where 0 means the symbol is unused. The
    // count must fit the symbols array.
    static void build(Huffman& code, const std::uint8_t* lengths, std::size_t count)
    {
        code.counts.fill(0);
        for (std::size_t i = 0; i < count; ++i)
            ++code.counts[lengths[i]];
        // left is the number of codes still free at each length. For lengths {1,1,1} it becomes 2
        // − 3 = −1, so the call throws. A code with codes left over (left > 0) is accepted.
        int left = 1;
        for (std::size_t length = 1; length < 16; ++length) {
            left = left * 2 - code.counts[length];
            if (left < 0)
                throw Bad{"a Huffman code with more codes than its lengths allow"};
        }
        std::array<std::uint16_t, 16> offsets{};
        // offsets[l] is where the first symbol of length l goes. Symbols of equal length therefore
        // keep their symbol order, as canonical codes require.
        for (std::size_t length = 1; length < 15; ++length)
            offsets[length + 1] = static_cast<std::uint16_t>(offsets[length] + code.counts[length]);
        for (std::size_t i = 0; i < count; ++i)
            if (lengths[i] != 0)
                code.symbols[offsets[lengths[i]]++] = static_cast<std::uint16_t>(i);
        // The stream holds a code's bits first bit first: the table is indexed
        // by them reversed.
        code.fast.fill({});
        // next is the canonical code value and index is that symbol's place in symbols. next
        // doubles at each new length. For lengths A=1, B=2, C=2 this gives A=0, B=10 and C=11.
        unsigned next = 0, index = 0;
        for (unsigned length = 1; length <= kFastBits; ++length, next <<= 1)
            for (unsigned i = 0; i < code.counts[length]; ++i, ++next, ++index) {
                unsigned reversed = 0;
                for (unsigned bit = 0; bit < length; ++bit)
                    reversed |= (next >> bit & 1u) << (length - 1 - bit);
                // Fills every slot whose low length bits equal the reversed code, stepping by
                // 2^length. A 7-bit code fills 4 of the 512 slots.
                for (unsigned fill = reversed; fill < (1u << kFastBits); fill += 1u << length)
                    code.fast[fill] = {code.symbols[index], static_cast<std::uint8_t>(length)};
            }
    }

    unsigned decode(const Huffman& code)
    {
        // This refill peeks and never throws at the end of input. The table entry is used only if
        // the buffer really holds that many bits.
        while (bitCount_ < kFastBits && position_ < in_.size()) {
            bitBuffer_ |= static_cast<std::uint32_t>(in_[position_++]) << bitCount_;
            bitCount_ += 8;
        }
        const Huffman::Fast fast = code.fast[bitBuffer_ & ((1u << kFastBits) - 1)];
        if (fast.length != 0 && fast.length <= bitCount_) {
            bitBuffer_ >>= fast.length;
            bitCount_ -= fast.length;
            return fast.symbol;
        }
        // The slow canonical walk, reading one bit at a time. first is the first code of the
        // current length, value is the code read so far, and index is where that length's symbols
        // start in symbols.
        int value = 0, first = 0, index = 0;
        for (std::size_t length = 1; length < 16; ++length) {
            value |= static_cast<int>(bits(1));
            const int count = code.counts[length];
            if (value - first < count)
                return code.symbols[static_cast<std::size_t>(index + value - first)];
            index += count;
            first = (first + count) << 1;
            value <<= 1;
        }
        throw Bad{"a Huffman code that is none of its table's"};
    }

    void codes(const Huffman& lengths, const Huffman& distances)
    {
        static constexpr std::uint16_t kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr std::uint16_t kDistanceBase[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                          33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                          1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr std::uint8_t kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,
                                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            const unsigned symbol = decode(lengths);
            if (symbol < 256) {
                put(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == 256)
                return;
            if (symbol > 285)
                throw Bad{"a length code past the last one"};
            // For example, symbol 266 is entry 9: base 13 plus one extra bit, giving 13 or 14.
            // Symbol 285 is always 258.
            const unsigned length = kLengthBase[symbol - 257] + bits(kLengthExtra[symbol - 257]);
            const unsigned distanceSymbol = decode(distances);
            if (distanceSymbol > 29)
                throw Bad{"a distance code past the last one"};
            // For example, distance symbol 4 is base 5 plus one extra bit, giving 5 or 6.
            const std::size_t distance = kDistanceBase[distanceSymbol] + bits(kDistanceExtra[distanceSymbol]);
            if (distance > out_.size())
                throw Bad{"a distance back past the first byte"};
            // Copies one byte at a time, so a distance shorter than the length repeats bytes.
            // Distance 1 with length 4 writes the last byte four times.
            for (unsigned i = 0; i < length; ++i)
                put(out_[out_.size() - distance]);
        }
    }

    void fixed()
    {
        std::array<std::uint8_t, 288> lengths{};
        // The fixed code's lengths for all 288 literal/length symbols. Every distance code has 5
        // bits.
        for (std::size_t i = 0; i < 288; ++i)
            lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        Huffman literal, distance;
        build(literal, lengths.data(), 288);
        lengths.fill(5);
        build(distance, lengths.data(), 30);
        codes(literal, distance);
    }

    void dynamic()
    {
        // The order in which the stream gives the lengths of the 19 code-length symbols. Lengths
        // that are not sent stay 0.
        static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        // The HLIT, HDIST and HCLEN fields, each read with its offset added.
        const unsigned literals = bits(5) + 257, distances = bits(5) + 1, lengthCodes = bits(4) + 4;
        if (literals > 286 || distances > 30)
            throw Bad{"a dynamic deflate block with too many codes"};
        std::array<std::uint8_t, 320> lengths{};
        for (unsigned i = 0; i < lengthCodes; ++i)
            lengths[kOrder[i]] = static_cast<std::uint8_t>(bits(3));
        Huffman lengthCode;
        build(lengthCode, lengths.data(), 19);
        lengths.fill(0);
        // Literal and distance lengths are decoded as one run, so a repeat may cross from one set
        // into the other.
        for (unsigned i = 0; i < literals + distances;) {
            const unsigned symbol = decode(lengthCode);
            if (symbol < 16) {
                lengths[i++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            unsigned times = 0;
            if (symbol == 16) {
                if (i == 0)
                    throw Bad{"a repeat of the length before the first"};
                repeated = lengths[i - 1];
                times = 3 + bits(2);
            } else {
                // 17 gives 3–10 zeros and 18 gives 11–138 zeros, since repeated stays 0.
                times = symbol == 17 ? 3 + bits(3) : 11 + bits(7);
            }
            // For example, with 260 lengths expected and i = 255, a symbol 18 of 11 or more would
            // run past the end, so it throws.
            if (i + times > literals + distances)
                throw Bad{"code lengths past their count"};
            while (times-- > 0)
                lengths[i++] = repeated;
        }
        // Without a length for symbol 256, the block could never end.
        if (lengths[256] == 0)
            throw Bad{"a dynamic deflate block with no end code"};
        Huffman literal, distance;
        build(literal, lengths.data(), literals);
        build(distance, lengths.data() + literals, distances);
        codes(literal, distance);
    }

    std::uint32_t adler32() const
    {
        // 5552 bytes are the most that leave b below 2^32 before the modulo.
        std::uint32_t a = 1, b = 0;
        for (std::size_t at = 0; at < out_.size(); at += 5552) {
            const std::size_t end = std::min(out_.size(), at + 5552);
            for (std::size_t i = at; i < end; ++i) {
                a += out_[i];
                b += a;
            }
            a %= 65521;
            b %= 65521;
        }
        // a is 1 plus the sum of all bytes and b is the sum of each running a, both mod 65521. b
        // goes in the high half.
        return b << 16 | a;
    }

    std::span<const std::uint8_t> in_;
    std::uint64_t size_;
    std::vector<std::uint8_t>& out_;
    // The next input byte to load. bitBuffer_ holds bitCount_ unread bits, lowest first.
    std::size_t position_ = 0;
    std::uint32_t bitBuffer_ = 0;
    unsigned bitCount_ = 0;
};

} // namespace

// Returns an empty string on success. On failure it returns the reason, and out keeps whatever was
// inflated before the error.
std::string inflateZlib(std::span<const std::uint8_t> in, std::uint64_t size, std::vector<std::uint8_t>& out)
{
    out.clear();
    try {
        Inflater(in, size, out).run();
    } catch (const Bad& bad) {
        return bad.what;
    }
    return {};
}

} // namespace hexquill::dump
