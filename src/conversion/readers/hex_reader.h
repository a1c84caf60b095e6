#pragma once

// Plain hex with no addresses, and the byte tables of the languages.
// Dump text: xxd -p streams ("558BEC"), bytes apart ("55 8B EC"), "\x55\x8b"
// and "0x55 0x8B"; its bare numbers are hex, two digits each where they
// stand apart (an address or words beside them are another reader's).
// A language's table: a line with brackets, braces, commas or '=', one
// inside brackets left open, or "db" after a table's label. Its values with
// 0x, \x, $, &H or h are hex, its bare numbers decimal ("-4" only where the
// table says its bytes are signed), commas stand between them, and its
// string literals follow their language (C's "...", Python's b'...').
// Each assignment is a table, one of its elements ("table[1] := $55;"), its
// length (checked against the bytes read) or a name made from it; anything
// else after '=' is refused. A second table stops the reading unless
// ReadOptions::joinTables asks for the tables one after the other.
// A line without values must be a table's declaration, length symbol or
// closing ("... = {", "data:", "data_len equ $ - data", "#[allow(...)]",
// "const", "}"); any other line is an error. Hex held in strings (Java's
// parseHex("558B" + ...), Kotlin's raw """ blocks) is read as digits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/format_reader.h"
#include "conversion/readers/table_declaration.h"

namespace hexquill::dump {

class HexReader : public FormatReader {
public:
    using FormatReader::FormatReader;
    std::string caption() const override { return "hex"; }

    void line(std::string_view text, std::uint64_t number) override;
    // A long line is read in pieces: a hex stream without line breaks up to
    // its last whole pair, any other up to its last separator, as long as no
    // string literal or comment has begun. Any other is read whole when it
    // ends.
    std::size_t longLineStart(std::string_view start, std::uint64_t number) override;
    // Lines of nothing but an even count of hex digits.
    LinesRead leadingLines(std::string_view text, std::uint64_t number) override;

private:
    // Reading line by line (hex_reader.cpp).
    static std::size_t piecesEnd(std::string_view start);
    void readLine(std::string_view text, std::uint64_t number, bool lineStart);
    // Whether lines of nothing but hex pairs may be taken at once: not inside
    // or after a table in a language, but for Kotlin's raw strings of hex.
    bool plainLines() const { return !language_ || inRawString_; }

    // Where a table starts and ends (hex_reader_tables.cpp).
    bool sideLine(std::string_view text, const Declaration& declaration, std::uint64_t number) const;
    void beginTable(std::string_view text, const Declaration& declaration, std::uint64_t number);
    void refuseWideType(std::string_view text, const Declaration& declaration, std::uint64_t number) const;
    void secondTable(std::string_view name, std::uint64_t number);
    void balance(std::string_view text, std::size_t from);

    // The values of a line (hex_reader_values.cpp).
    bool isLanguageLine(std::string_view text, const Declaration& declaration, std::string_view firstWord) const;
    void words(std::string_view text, std::uint64_t number, const Declaration& declaration);
    void languageWords(std::string_view text, std::uint64_t number, const Declaration& declaration);
    void dumpWords(std::string_view text, std::uint64_t number);
    void betweenLiterals(std::string_view between, std::string_view text, bool head, const Declaration& declaration,
                         std::uint64_t number) const;
    void stringLiterals(std::string_view text, std::uint64_t number, const Declaration& declaration);

    std::vector<std::uint8_t> bytes_;
    std::vector<std::string_view> bare_;
    std::string tableName_;          // the table being read, where it has a name
    std::uint64_t tableBytes_ = 0;   // the bytes it holds so far
    std::uint64_t tableLine_ = 0;    // where it starts
    bool tableClosed_ = false;       // its brackets closed: values after it are another table
    bool elementTable_ = false;      // written one element at a time: "table[1] := $55;"
    std::uint64_t nextIndex_ = 0;    // the element that comes next there
    Sign signedBytes_ = Sign::Unsigned;
    std::int64_t depth_ = 0;         // brackets open outside string literals
    bool language_ = false;          // a table in a language was seen: bare numbers are no longer hex pairs
    bool lineBegun_ = false;   // the start of the line was read by longLineStart
    bool inRawString_ = false; // inside a Kotlin """ block of hex
    bool hexStrings_ = false;  // inside Java's parseHex( ... ): strings of hex digits
};

} // namespace hexquill::dump
