// x64dbg's dump pane, copied: an address of 16 hex digits (8 in x32dbg)
// without a backtick, two blanks, sixteen bytes as pairs of upper-case hex
// digits and the characters, bytes beyond ASCII as their Windows-1252
// characters.
#include "conversion/readers/codepage_column_reader.h"

namespace hexquill::dump {

namespace {

class X64dbgReader : public CodepageColumnReader {
public:
    using CodepageColumnReader::CodepageColumnReader;
    std::string caption() const override { return "x64dbg dump"; }

protected:
    LineStart start(std::string_view text) const override
    {
        auto [word, after, begin] = firstWord(text);
        if (begin.kind == LineKind::Other)
            return begin;
        begin.rest = trim(after);
        // One blank after the address is Format-Hex's.
        const bool addressGap = after.starts_with("  ") || after.starts_with('\t');
        if ((word.size() != 8 && word.size() != 16) || !allHex(word) || begin.rest.empty() || !addressGap)
            return begin;
        begin.address = {word, Hex};
        begin.kind = LineKind::Data;
        return begin;
    }
    std::size_t maxUnits() const override { return 16; }
    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        emitCodepageLine(line, address, units, ascii);
    }
};

} // namespace

std::unique_ptr<FormatReader> makeX64dbgReader(ByteTrack& track) { return std::make_unique<X64dbgReader>(track); }

} // namespace hexquill::dump
