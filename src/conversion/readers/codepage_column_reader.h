#pragma once

#include "conversion/readers/codepage_column.h"
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

// A column reader of bytes as hex pairs whose ASCII column is a Windows
// tool's (see codepageContradiction()).
class CodepageColumnReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;

protected:
    std::size_t unitBytes(std::string_view word) const override { return word.size() == 2 && allHex(word) ? 1 : 0; }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override { appendHexPairs(word, out); }
    AsciiStyle asciiStyle() const override { return asciiAfterBytes(); }

    // emitLine() with the column checked as the tool shows it.
    void emitCodepageLine(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii)
    {
        emitLine(line, address, units, {});
        if (ascii.empty())
            return;
        const std::string problem = codepageContradiction(bytes_, ascii);
        if (!problem.empty())
            track_.warn(line, problem + (track_.strict() ? "" : "; the byte columns are taken"));
    }
};

} // namespace hexquill::dump
