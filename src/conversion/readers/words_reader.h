#pragma once

// Arrays of values wider than a byte, as debuggers' "copy as" dialogs,
// disassemblers and programmers write them: C and C++ (uint32_t, DWORD,
// unsigned short, 0x...ULL), C#, Java, Rust ([u32; 4], 0x1234u16), Go
// ([]uint16{...}), Pascal (array [1..N] of Word = ($1234, ...)), Python's
// struct.pack('<4I', ...), and assembler dw/dd/dq, GAS .short/.long/.quad
// and MASM WORD/DWORD/QWORD; also a bare list of hex values written with
// one count of digits each (4, 8 or 16), which shows their width.
// The values are numbers: their byte order is ReadOptions::endian, or the
// struct format's '<' or '>'; a width the text does not show is
// ReadOptions::width. A count the declaration gives is checked against the
// values, and a length (ReadOptions::length, or a NAME_len beside the
// table) may cut the zeros that pad the last value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/format_reader.h"
#include "conversion/readers/word_pieces.h"
#include "conversion/readers/word_types.h"

namespace hexquill::dump {

class WordsReader : public FormatReader {
public:
    using FormatReader::FormatReader;
    std::string caption() const override;
    void line(std::string_view text, std::uint64_t number) override;
    void finish(std::uint64_t lastLine) override;

private:
    // The statement's start (words_reader.cpp).
    std::size_t declaration(std::uint64_t number);
    void checkDeclaredType(const WordType& type, std::uint64_t number);
    bool lengthLine(std::uint64_t number);
    void countLine();
    bool sectionLine(std::uint64_t number);
    void beginTable(std::string_view name, std::uint64_t number);
    void endTable(std::uint64_t number);

    // The values (words_values.cpp).
    void values(std::size_t from, std::uint64_t number);
    void value(std::string_view word, std::uint64_t number);
    WordType nextType(std::uint64_t number);
    unsigned widthOf(const WordType& type, const WordNumber& value, std::string_view word, std::uint64_t number);
    char byteOrder(std::uint64_t number) const;
    void emit(std::uint64_t value, unsigned bytes, char order);
    void padPack();

    std::vector<WordPiece> pieces_;
    std::string_view text_; // the line, for messages

    // The table being read.
    std::string name_;
    std::uint64_t tableLine_ = 0;
    std::optional<WordType> type_;     // declared for the whole table
    std::optional<WordType> lineType_; // an assembler line's directive
    std::optional<PackFormat> pack_;
    std::size_t packRun_ = 0;
    std::uint64_t packTaken_ = 0; // of the run packRun_
    std::optional<std::uint64_t> declaredCount_;
    std::uint64_t count_ = 0;  // values read
    std::uint64_t bytes_ = 0;  // bytes read
    unsigned shownDigits_ = 0; // a list without a type: the digits of its hex values
    int depth_ = 0;
    bool opened_ = false; // its values stand inside brackets
    bool closed_ = false; // its statement ended: values after it are another table
    bool comma_ = true;   // a comma since the last value
    bool tables_ = false; // a table was begun
    bool wide_ = false;   // values wider than a byte were declared or read
    std::uint64_t uncounted_ = 0; // lines read before

    std::uint64_t total_ = 0; // bytes of every table
    unsigned lastWidth_ = 0;
    // The last value's bytes, held back until the length is known.
    std::vector<std::uint8_t> held_;
    std::vector<std::uint8_t> pending_;
    std::optional<std::uint64_t> lengthSaid_;
    std::uint64_t lengthLine_ = 0;
    std::string lengthName_;
    std::string lengthTable_; // the table the length is of
};

} // namespace hexquill::dump
