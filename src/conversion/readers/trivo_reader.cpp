// Trivo data, the window's own input: an 8-digit address, up to eight hex
// pairs and the ASCII column. Its pairs are decoded strictly.
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

class TrivoReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return "Trivo data"; }

protected:
    LineStart start(std::string_view text) const override
    {
        LineStart begin = addressFirst(text, "", "", 8, 8, Hex);
        if (begin.kind == LineKind::LengthLine)
            begin.kind = LineKind::Foreign;
        return begin;
    }
    std::size_t unitBytes(std::string_view word) const override { return word.size() == 2 && allHex(word) ? 1 : 0; }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override { appendHexPairs(word, out); }
    AsciiStyle asciiStyle() const override { return asciiAfterBytes(); }
    std::size_t maxUnits() const override { return 8; }
};

} // namespace

std::unique_ptr<FormatReader> makeTrivoReader(ByteTrack& track) { return std::make_unique<TrivoReader>(track); }

} // namespace hexquill::dump
