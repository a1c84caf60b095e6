#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/digit_gather.h"
#include "conversion/readers/dotted_column.h"
#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

// How a format shows the characters of its bytes, if it does.
struct AsciiStyle {
    bool present = false;
    std::string_view open, close; // "|" and "|" for hexdump -C; empty: the column just follows the bytes
    std::string_view separator;   // a mark between groups of characters (pwntools' "│")
    bool blankAsDot = false;      // the blank shows as '.', as bytes that are not shown do (tcpdump)
};

// Characters that follow the bytes, one per byte.
inline AsciiStyle asciiAfterBytes()
{
    AsciiStyle style;
    style.present = true;
    return style;
}

// Characters between two marks, with an optional mark between groups.
inline AsciiStyle asciiBetween(std::string_view open, std::string_view close, std::string_view separator = {})
{
    AsciiStyle style = asciiAfterBytes();
    style.open = open;
    style.close = close;
    style.separator = separator;
    return style;
}

// What a line starts with.
enum class LineKind {
    Data,       // an address, then units
    LengthLine, // an address alone: where the bytes end
    Other,      // text that is not part of the dump (a header, a message)
    Foreign,    // looks like a dump line, but not of this format
};

struct LineStart {
    LineKind kind = LineKind::Other;
    AddressText address;
    std::string_view rest; // after the address
};

// The shared reader of the many formats whose lines are an address, a run of
// hex units and an optional ASCII column. Blank and prompt lines are passed
// over; a format says how its lines start, which words are units and how they
// decode.
class ColumnReader : public FormatReader {
public:
    using FormatReader::FormatReader;
    void line(std::string_view text, std::uint64_t number) override;
    // Lines laid out like the last one read the long way, at the addresses
    // that follow, whose ASCII column agrees with their bytes.
    LinesRead leadingLines(std::string_view text, std::uint64_t number) override;
    // Stops where the last line with bytes looks cut short.
    void finish(std::uint64_t lastLine) override;

protected:
    // text is trimmed and is neither blank, a prompt nor "*".
    virtual LineStart start(std::string_view text) const = 0;
    // How many bytes a word stands for as a unit of this format; 0 when it is none.
    virtual std::size_t unitBytes(std::string_view word) const = 0;
    // Appends the bytes of a unit, in memory order.
    virtual void decodeUnit(std::string_view word, std::uint64_t line, std::vector<std::uint8_t>& out) = 0;
    virtual AsciiStyle asciiStyle() const { return {}; }
    virtual bool repeatMarkers() const { return false; }
    virtual std::size_t maxUnits() const { return SIZE_MAX; }
    // Whether accept() would do no more with this line than emitLine(): then
    // a line laid out like the one before is read by position. A run of such
    // lines asks only about its first: the answer must hold as well for the
    // lines at higher addresses that follow it with no line() between.
    virtual bool plainLine(std::string_view /*address*/) const { return true; }
    virtual void blankLine(std::uint64_t /*line*/) {}
    // A line without an address that the tool itself prints around its
    // dumps (a debugger's messages), as the kind it is counted under; empty
    // for a line the reading cannot account for, which stops it.
    virtual std::string_view knownLine(std::string_view /*text*/) const { return {}; }
    // Called with each data line's units and ASCII text (empty when none);
    // decodes and hands on by default.
    virtual void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii);

    // Decodes units, checks them against the ASCII column and hands them on.
    void emitLine(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii);
    // The first character of ascii that contradicts bytes, as a warning text.
    std::string contradiction(std::span<const std::uint8_t> bytes, std::string_view ascii) const;
    [[noreturn]] void notThisFormat(std::uint64_t line, std::string_view text) const;
    // The line just read shows fewer bytes than it should: an error at
    // finish() if no line with bytes follows it.
    void maybeCutShort(std::uint64_t line, std::string what)
    {
        cutShortLine_ = line;
        cutShortAfter_ = dataLines_;
        cutShortWhat_ = std::move(what);
    }
    [[noreturn]] static void cutShort(std::uint64_t line, std::string_view what);
    // Values (0x...) that a tool pads to their width: a last one narrower
    // than those before it, in its line or the line before, is cut short.
    void checkValueWidths(std::uint64_t line, std::span<const Token> units);

    std::vector<std::uint8_t> bytes_;

    // A data line kept while what its units stand for is not yet told (the
    // order of a group's bytes, decimal or octal), as copies.
    struct HeldDataLine {
        std::uint64_t line;
        std::string address;
        std::uint8_t bases;
        std::vector<std::string> units;
        std::string ascii;
    };
    void hold(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii);
    // Decodes the lines held as things now stand and hands them on.
    void releaseHeld();
    std::vector<HeldDataLine> held_;

private:
    void showUnreadable(std::string_view unit, std::size_t at);
    std::vector<std::uint8_t> shownBytes_; // bytes_ with '?' for unreadable ones, when the line has any

    // The layout of the last line read the long way: a line of the same
    // length with the same characters outside its hex digits is cut the same
    // way, so its bytes are taken from the same places.
    struct LineShape {
        std::string text;
        std::string literal;               // 0xFF where the character must be the shape's, 0 at hex digits
        std::size_t addressAt = 0, addressLength = 0;
        std::uint8_t bases = Hex;
        std::vector<std::uint16_t> nibbles; // each byte's two digit positions, in memory order
        std::size_t asciiAt = 0;           // the line's length when it has no characters
        std::size_t closeLength = 0;       // the mark after the characters, if the format has one
        bool openMark = false;             // whether a mark opens the characters
        std::string separator;             // the format's mark between groups of characters
        // The closing mark with the line end after it, as the word of four
        // characters (the first lowest) that starts with them, and the mask
        // of the characters that count; 0 where they do not fit.
        std::uint32_t closeWord = 0, closeMask = 0;
        // The column as groups of bytes shown with dots, and separators;
        // no groups where leadingLines() does not compare such a column.
        DottedColumn dotted;
        std::vector<std::uint16_t> labelDigits; // decimal digits of a label ("<data+16>:") that may differ
        // text and literal up to asciiAt, padded with characters that may be
        // anything to a multiple of 16 characters, for compares in blocks.
        std::string blockText, blockLiteral;
        std::string blockLabels; // 0xFF at labelDigits, padded to 16 past the last; empty without them
        std::size_t units = 0;
        DigitGather gather;
        std::size_t reach = 0; // how far past a line's start leadingLines() may read
        bool valid = false;
    };
    // Whether line, read up to shape.asciiAt, has the shape's characters
    // outside its hex digits and decimal digits in its label.
    static bool laidOutAs(const unsigned char* line, const LineShape& shape);
    // The plain reading of one line by shape_.
    bool readByShape(std::string_view text, std::uint64_t number);
    // leadingLines() with shape_.
    LinesRead linesByShape(std::string_view text);
    // linesByShape()'s loop, decoding the digits with SSSE3 or not.
    template <bool Ssse3>
    LinesRead linesByShapeWith(std::string_view text);
#if HEXQUILL_VECTOR_KERNELS
    // The loop built for SSSE3 as a whole, for processors that have it.
    __attribute__((target("ssse3"))) LinesRead linesByShapeSsse3(std::string_view text);
#endif
    // Whether a line read the long way into units and bytes_ has the units
    // of shape_ where shape_ has them, and so the same bytes.
    bool unitsAsShape(std::string_view text, std::size_t units) const;
    // Whether a column that just follows the bytes starts with a word that
    // would be a unit: then the line is cut the long way.
    bool columnStartsWithUnit(std::string_view ascii) const;
    // Where the line ends, when its column between marks shows bytes as
    // one character each, or as pwntools does; nullptr when it does not.
    template <bool Ssse3>
    const unsigned char* markedColumnEnd(const unsigned char* column, const std::uint8_t* bytes,
                                         const unsigned char* limit);

    void keepShape(std::string_view text, const LineStart& begin, std::size_t units, std::string_view ascii);

    // Where the ASCII column of a column that just follows the bytes starts:
    // the tool pads every line, a short last one too, to the same place.
    struct ColumnPlace {
        bool known = false;
        std::size_t fromAddressEnd = 0; // from the end of the address word
        std::string separator;          // the blanks between the address and the first unit
        bool prefixedUnits = false;     // lines of 0x values (lldb -fx) have no column
    };
    // Cuts a line at the known column place: its units into words_, its
    // column into ascii. False when the line is not laid out that way.
    bool cutAtColumnPlace(std::string_view text, std::string_view untrimmed, const LineStart& begin,
                          std::uint64_t number, std::size_t& units, std::string_view& ascii);
    // The long way's cut: the units are the words that look like units,
    // less those that the ASCII column's count shows to be characters.
    void cutByWords(std::string_view text, std::string_view untrimmed, const LineStart& begin, std::uint64_t number, std::size_t& units,
                    std::string_view& ascii);
    std::string pendingCut_;
    void learnColumnPlace(std::string_view text, const LineStart& begin, std::size_t columnAt);
    ColumnPlace column_;
    std::uint64_t cutShortLine_ = 0, cutShortAfter_ = 0;
    // The first line, before any line of this format, that it cannot account for.
    std::uint64_t unknownLine_ = 0;
    std::string unknownText_;
    std::size_t valueWidth_ = 0;
    std::string cutShortWhat_;

    std::size_t asciiCharacters(std::string_view ascii) const;
    LineShape shape_;
    // The shape before shape_, when the line that made shape_ had the same
    // units: lines that differ only in their ASCII column (a blank shown
    // first or last) then alternate between the two without the long way.
    LineShape spare_;
    bool spareAlike_ = false;
    std::vector<Token> words_;
    std::string asciiText_;
    std::vector<std::size_t> wordBytes_, bytesBefore_;
    // Room that keepShape() reuses from line to line.
    std::string numberedUnit_;
    std::vector<std::uint16_t> digitPlaces_;
    std::vector<std::uint8_t> unitOrder_;
};

// The usual start of a line: an address of hex digits (with the given
// suffix, e.g. ":"), then the rest. A first word that does not start with at
// least four hex digits is text (Other); one that does but is no address of
// this shape is Foreign.
LineStart addressFirst(std::string_view text, std::string_view prefix, std::string_view suffix, std::size_t minDigits,
                       std::size_t maxDigits, std::uint8_t bases);
// Whether a line starts with a line number and then a tab or blanks: a
// debugger's source listing ("1\tint main(void)").
bool isSourceListing(std::string_view line);
// How a prompt line is counted when passed over: "(gdb) prompts".
std::string promptKind(std::string_view line);
// Whether a word starts like an address or a run of bytes.
bool looksLikeDumpWord(std::string_view word);
// A line's first word (up to a blank, or to stop) and the start the line has
// while that word is not yet known as an address: text (Other) unless the
// word starts like a dump word, then Foreign.
struct FirstWord {
    std::string_view word;
    std::string_view after; // the text after the word
    LineStart start;
};
FirstWord firstWord(std::string_view text, char stop = ' ');

// The one width of the fields of a line (the address's end to the first
// unit's, and from unit to unit), as tools that right-align their values in
// fields of one width print them; tool names the dump in the error where
// the widths differ.
std::size_t fieldWidth(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view tool);
// Stops the reading where values wider than a byte are in the byte order of
// the machine that made the dump and neither the text nor --endian tells it.
[[noreturn]] void machineOrderUnknown(std::uint64_t line, std::string_view values);

// Decodes a word of hex digit pairs in the order written.
void appendHexPairs(std::string_view digits, std::vector<std::uint8_t>& out);
// Decodes a value of hex digits into bytes in the target's order (little-endian
// unless the options say big).
void appendValue(std::string_view digits, Endian endian, std::vector<std::uint8_t>& out);
// Whether a word is all '?' (memory that could not be read).
bool isUnreadable(std::string_view word);

} // namespace hexquill::dump
