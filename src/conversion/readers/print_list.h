#pragma once

// A list of byte values as a language prints an array: an opening, the values
// with a separator between them, a closing, on one line or over many. Each
// format says where its lists open and how its values are written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

class PrintListReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    void line(std::string_view text, std::uint64_t number) override;
    // A list on one endless line is read up to its last separator.
    std::size_t longLineStart(std::string_view start, std::uint64_t number) override;
    void finish(std::uint64_t lastLine) override;

protected:
    struct Syntax {
        char separator = ',';   // ',' or ' ' (blanks alone stand between the values)
        std::string_view close; // empty: the list ends with a line that does not end in the separator
        bool trailingSeparator = false; // a separator may stand before the close
    };

    // A line outside a list, without blanks at its end: where the values of
    // the list it opens start (syntax_ set for it), or npos for a line it
    // passes over. Throws for any other line.
    virtual std::size_t open(std::string_view text, std::uint64_t number) = 0;
    // One value, as the list's format writes it. Throws for any other word.
    virtual std::uint8_t value(std::string_view word, std::uint64_t number) = 0;
    // What follows the close on its line (nothing, by default); values() is
    // the count of the list's values.
    virtual void closed(std::string_view rest, std::uint64_t number);

    std::uint64_t values() const { return values_; }
    Syntax syntax_;

private:
    void read(std::string_view text, std::uint64_t number, bool lineEnds);
    // Reads the values of text, which starts at column of its line; where
    // the list closes, the position after its close, npos otherwise.
    std::size_t listPart(std::string_view text, std::uint64_t number, std::size_t column);

    std::vector<std::uint8_t> bytes_;
    bool inside_ = false;
    bool afterSeparator_ = false;
    std::uint64_t values_ = 0;
    std::uint64_t lists_ = 0;
    std::uint64_t openLine_ = 0;
    bool longLine_ = false; // the line's start was read and counted
    std::size_t taken_ = 0; // characters of the line read as its start
};

// The words of the lists: each throws a DumpError naming the line and the
// word that is not one. format names the print in the message.
// Decimal 0 to 255, no sign, no leading zero.
std::uint8_t decimalByte(std::string_view word, std::uint64_t number, std::string_view format);
// Decimal -128 to 127.
std::uint8_t signedByte(std::string_view word, std::uint64_t number, std::string_view format);
// One or two hex digits after prefix ("0x", or none).
std::uint8_t hexByte(std::string_view word, std::uint64_t number, std::string_view format, std::string_view prefix);

} // namespace hexquill::dump
