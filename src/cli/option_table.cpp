/*
 * Holds one row per option, which the command line's parser, --help and the dialog all walk,
 * together with the readers the rows point to. A reader takes an option's text, stores the parsed
 * value into TableOptions and returns no problem. If the text does not parse, it returns the
 * problem in neutral words and leaves the options as they were. Switch readers ignore their text,
 * and a row's textBefore turns a flag's value, or the switch alone, into the text its reader
 * expects. findOption and optionRow look rows up by flag and by dialog field.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <utility>

#include "cli/option_values.h"
#include "cli/quote.h"
#include "conversion/writers/byte_writers.h"

namespace hexquill::options {

namespace {

using Problem = std::optional<std::string>;

// Appended to each byte problem so the message says what a byte may look like.
constexpr std::string_view kByteRule = " (one or two hex digits, 0x before them or not)";

// The byte after "fill=".
std::optional<std::uint8_t> fillByte(std::string_view byte, Problem& problem)
{
    const std::optional<std::uint8_t> value = byteFromHex(byte);
    // An empty byte, as from "fill=" alone, gets its own message; any other text is quoted back.
    if (!value)
        problem = byte.empty() ? "no byte to fill with" + std::string(kByteRule)
                               : "not a byte in hex: " + quoteName(byte) + std::string(kByteRule);
    return value;
}

Problem readFormat(std::string_view text, TableOptions& into)
{
    const std::span<const std::string_view> names = dumpFormatNames();
    // Only an exact, case-sensitive match with one of the registered dump format names is read,
    // and the text is stored as given.
    if (std::find(names.begin(), names.end(), text) == names.end())
        return "unknown dump format " + quoteName(text);
    into.reading.from = std::string(text);
    return {};
}

Problem readName(std::string_view text, TableOptions& into)
{
    // Any text is read as the name here, empty text included.
    into.writing.name = std::string(text);
    return {};
}

Problem readPerLine(std::string_view text, TableOptions& into)
{
    const std::optional<std::size_t> perLine = perLineFromText(text);
    // perLineFromText decides which counts are read; anything it refuses gets this message.
    if (!perLine)
        return "not a count of bytes: " + quoteName(text) + " (a whole number, 1 or more)";
    into.writing.perLine = perLine;
    return {};
}

Problem readHexCase(std::string_view text, TableOptions& into)
{
    const std::optional<HexCase> hexCase = hexCaseFromName(text);
    if (!hexCase)
        return "unknown case " + quoteName(text) + " (upper or lower)";
    into.writing.hexCase = *hexCase;
    return {};
}

// The text is not looked at: --decimal takes no value and has no textBefore.
Problem readDecimal(std::string_view, TableOptions& into)
{
    into.writing.base = ValueBase::Decimal;
    return {};
}

Problem readNoLength(std::string_view, TableOptions& into)
{
    into.writing.lengthSymbol = false;
    return {};
}

Problem readEscapeAll(std::string_view, TableOptions& into)
{
    into.writing.escapeAll = true;
    return {};
}

Problem readGaps(std::string_view text, TableOptions& into)
{
    ReadOptions& reading = into.reading;
    Problem problem;
    if (text == "stop") {
        reading.gaps = GapRule::Stop;
    } else if (text == "join") {
        reading.gaps = GapRule::Join;
    } else if (text.starts_with("fill=")) {
        // substr(5) skips the five characters of "fill=". "fill=0x41" reads the byte from "0x41",
        // stores it in gapFill and sets Fill; a bad byte leaves both gaps and gapFill unchanged.
        if (const std::optional<std::uint8_t> fill = fillByte(text.substr(5), problem)) {
            reading.gaps = GapRule::Fill;
            reading.gapFill = *fill;
        }
    } else {
        problem = "unknown gap rule " + quoteName(text) + " (stop, join or fill=XX)";
    }
    return problem;
}

Problem readUnreadable(std::string_view text, TableOptions& into)
{
    Problem problem;
    if (text == "error") {
        // "error" clears the fill byte, so unreadable bytes are an error. --fill 00 arrives here
        // as "fill=00" through its row's textBefore.
        into.reading.unreadableFill.reset();
    } else if (text.starts_with("fill=")) {
        if (const std::optional<std::uint8_t> fill = fillByte(text.substr(5), problem))
            into.reading.unreadableFill = *fill;
    } else {
        problem = "unknown rule for unreadable bytes " + quoteName(text) + " (error or fill=XX)";
    }
    return problem;
}

Problem readByteOrder(std::string_view text, TableOptions& into)
{
    constexpr std::pair<std::string_view, Endian> kOrders[] = {
        {"auto", Endian::Auto}, {"little", Endian::Little}, {"big", Endian::Big}};
    // Names must match exactly, so "Little" is not read.
    for (const auto& [name, endian] : kOrders) {
        if (text == name) {
            into.reading.endian = endian;
            return {};
        }
    }
    return "unknown byte order " + quoteName(text) + " (auto, little or big)";
}

Problem readWidth(std::string_view text, TableOptions& into)
{
    if (text == "auto") {
        // auto clears the width, so the text decides it.
        into.reading.width.reset();
        return {};
    }
    for (const unsigned width : {8u, 16u, 32u, 64u}) {
        // The text is compared with each width written in decimal, so "08" or "016" is not read.
        if (text == std::to_string(width)) {
            into.reading.width = width;
            return {};
        }
    }
    return "unknown width " + quoteName(text) + " (8, 16, 32 or 64 bits)";
}

Problem readLength(std::string_view text, TableOptions& into)
{
    if (text.empty()) {
        // Empty text clears the length instead of being an error.
        into.reading.length.reset();
        return {};
    }
    // The suffix and range rules belong to sizeFromText; this reader only frames its refusal.
    const std::optional<std::uint64_t> size = sizeFromText(text);
    if (!size)
        return "not a length: " + quoteName(text) + " (a count of bytes, K, M or G after it for KiB, MiB, GiB)";
    into.reading.length = *size;
    return {};
}

Problem readStrict(std::string_view, TableOptions& into)
{
    into.reading.strict = true;
    return {};
}

Problem readTables(std::string_view text, TableOptions& into)
{
    if (text != "stop" && text != "join")
        return "unknown rule for several tables " + quoteName(text) + " (stop or join)";
    // Only "stop" and "join" are read, and joinTables is true only for "join", the text that the
    // --join-tables switch stands for.
    into.reading.joinTables = text == "join";
    return {};
}

Problem readMaxRepeat(std::string_view text, TableOptions& into)
{
    // Unlike readLength, empty text gets no special case here and is passed to sizeFromText.
    const std::optional<std::uint64_t> size = sizeFromText(text);
    if (!size)
        return "not a size: " + quoteName(text) + " (a count of bytes, K, M or G after it for KiB, MiB, GiB)";
    into.reading.maxRepeat = *size;
    return {};
}

// Shown beside the Gaps and Unreadable fields, whose "fill" choice needs a byte.
constexpr std::string_view kFillHint = "Fill with: a byte in hex, 41 or 0x41";

// A choice's value is the field's text; a takesByte choice's field text is its value followed by
// "=XX". kTableRules is shown as a check box, so it must keep "stop" first and "join" second, off
// then on.
constexpr OptionChoice kCases[] = {{"upper", "Upper case"}, {"lower", "Lower case"}};
constexpr OptionChoice kGapRules[] = {{"stop", "Stop"}, {"join", "Join"}, {"fill", "Fill with", true}};
constexpr OptionChoice kUnreadableRules[] = {{"error", "Error"}, {"fill", "Fill with", true}};
constexpr OptionChoice kByteOrders[] = {{"auto", "Auto"}, {"little", "Little-endian"}, {"big", "Big-endian"}};
constexpr OptionChoice kWidths[] = {
    {"auto", "As the text shows"}, {"8", "8 bits"}, {"16", "16 bits"}, {"32", "32 bits"}, {"64", "64 bits"}};
constexpr OptionChoice kTableRules[] = {{"stop", "Stop at the second"}, {"join", "Read one after the other"}};

using enum OptionGroup;

// Rows are brace-initialized in OptionRow's member order, so setting a later member means spelling
// out every member before it, as --output does to reach its "-o". Within a group, this order is
// the order --help lists the rows in. The --from help ends with "or one of " because --help
// appends the format list to it.
const OptionRow kRows[] = {
    {"--name", "NAME", Table, "the table's name (default data), a valid identifier", readName, {}, TakesName,
     OptionField::Name, "Table name", "name"},
    {"--per-line", "N", Table,
     "bytes per line: 1 to 65536 (Java, Kotlin: 16384; MASM: 84; Base64: a multiple of 3 up to 196608)",
     readPerLine, {}, TakesPerLine, OptionField::PerLine, "Bytes per line", "per-line", {},
     "empty: each language's own"},
    {"--case", "upper|lower", Table, "case of hex digits (default upper)", readHexCase, {}, TakesCase,
     OptionField::HexCase, "Hex digits", "case", kCases},
    {"--decimal", "", Table, "decimal values instead of hex in lists of numbers", readDecimal, {}, TakesDecimal},
    {"--no-length", "", Table, "no data_len symbol (c, cstring, nasm, masm, gas)", readNoLength, {}, TakesNoLength},
    {"--escape-all", "", Table, "every byte of the C string as an escape, printable ones too", readEscapeAll, {},
     TakesEscapeAll},
    {"--from", "FORMAT", Reading, "the dump's format: auto, the default, tells it from the text; or one of ",
     readFormat, {}, 0, OptionField::Format, "Input format", "from", {}, "Auto finds the format in the text"},
    {"--gaps", "stop|join|fill=XX", Reading,
     "at a gap, overlap or backward address: stop the reading (the default), take the bytes as they come, "
     "or fill a gap with the byte XX",
     readGaps, {}, 0, OptionField::Gaps, "Gaps in the addresses", "gaps", kGapRules, kFillHint},
    {"--fill", "XX", Reading, "read unreadable memory (?\?) as the byte XX", readUnreadable, "fill=", 0,
     OptionField::Unreadable, "Unreadable bytes (?\?)", "unreadable", kUnreadableRules, kFillHint},
    {"--endian", "little|big", Reading,
     "the byte order of values wider than a byte, and of xxd groups the ASCII column cannot tell (default: "
     "little for WinDbg, gdb and lldb; asked for where the text does not tell, as for od and such xxd groups)",
     readByteOrder, {}, 0, OptionField::ByteOrder, "Byte order", "endian", kByteOrders,
     "of values wider than a byte"},
    {"--width", "8|16|32|64", Reading,
     "the width in bits of an array's values where the text does not show it (a C long, GAS .word, a list of "
     "hex values written with differing digits); a width that contradicts a declared type is an error",
     readWidth, {}, 0, OptionField::Width, "Value width", "width", kWidths, "of an array's values"},
    {"--length", "N", Reading,
     "the true length in bytes of an array of values whose last value is padded to its width: the zeros past "
     "N are cut (anything else there is an error)",
     readLength, {}, 0, OptionField::Length, "Length", "length", {}, "bytes; a padded last value is cut"},
    {"--strict", "", Reading, "an ASCII column that contradicts its bytes is an error", readStrict},
    {"--join-tables", "", Reading,
     "read several tables of one text one after the other (a second table is an error otherwise)", readTables,
     "join", 0, OptionField::Tables, "Several tables", "tables", kTableRules, "in one text", true},
    {"--max-repeat", "SIZE", Reading,
     "the most bytes one '*' line, <repeats N times> or filled gap may stand for (default 1G; K, M, G: KiB, "
     "MiB, GiB)",
     readMaxRepeat, {}, 0, OptionField::MaxRepeat, "Largest repeat", "max-repeat", {},
     "bytes a '*' or a filled gap may stand for (K, M, G)"},
    {"--output", "FILE", Command,
     "write to FILE, which takes the output only once all of it is written: if the reading stops or a write "
     "fails, FILE keeps what it held (standard output, and a FIFO or device as FILE, are written as the output "
     "goes)",
     nullptr, {}, 0, std::nullopt, {}, {}, {}, {}, false, "-o"},
    {"--eol", "lf|crlf", Command,
     "end the output's lines with LF (the default, but on Windows) or CR LF (the default on Windows)"},
    {"--help", "", Command, "show this help"},
    {"--version", "", Command, "show the version"},
};

} // namespace

// Every row of all three groups, in table order.
std::span<const OptionRow> optionRows() { return kRows; }

const OptionRow* findOption(std::string_view flag)
{
    // An empty shortFlag is skipped, so an empty flag text matches no row.
    for (const OptionRow& row : kRows)
        if (row.flag == flag || (!row.shortFlag.empty() && row.shortFlag == flag))
            return &row;
    return nullptr;
}

const OptionRow& optionRow(OptionField field)
{
    for (const OptionRow& row : kRows)
        if (row.field == field)
            return row;
    // Each OptionField value has a row above, so this first row, --name, is returned only for a
    // value outside the enum.
    return kRows[0];
}

} // namespace hexquill::options
