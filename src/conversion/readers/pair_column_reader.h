#pragma once

#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

// The strict columns of Trivo data and Wireshark: an address of hex digits,
// then bytes as pairs of hex digits, at most maxPairs a line, and the ASCII
// column. An address alone is no length line in these dumps but another
// format's line.
class PairColumnReader : public ColumnReader {
public:
    PairColumnReader(ByteTrack& track, std::size_t minDigits, std::size_t maxDigits, std::size_t maxPairs)
        : ColumnReader(track), minDigits_(minDigits), maxDigits_(maxDigits), maxPairs_(maxPairs)
    {
    }

protected:
    LineStart start(std::string_view text) const override
    {
        LineStart begin = addressFirst(text, "", "", minDigits_, maxDigits_, Hex);
        if (begin.kind == LineKind::LengthLine)
            begin.kind = LineKind::Foreign;
        return begin;
    }
    std::size_t unitBytes(std::string_view word) const override { return word.size() == 2 && allHex(word) ? 1 : 0; }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override { appendHexPairs(word, out); }
    AsciiStyle asciiStyle() const override { return asciiAfterBytes(); }
    std::size_t maxUnits() const override { return maxPairs_; }

private:
    std::size_t minDigits_, maxDigits_, maxPairs_;
};

} // namespace hexquill::dump
