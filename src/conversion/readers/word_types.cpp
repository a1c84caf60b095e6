/*
 * Maps the names a declaration or assembler line uses to an element width and signedness, reads
 * Python struct formats into runs of typed values, and parses single numeric literals with their
 * prefixes and suffixes. typeOfNames tries each name against the fixed table, then against the
 * names of unsettled width, and only after that C's keyword combinations. readPackFormat and
 * readWordNumber throw a DumpError on the given line for text they cannot read exactly.
 * readWordNumber returns nothing where the word is not a number at all.
 */
#include "conversion/readers/word_types.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "conversion/readers/dump_reading.h"
#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

namespace {

struct NamedType {
    std::string_view name;
    unsigned bytes;
    bool isSigned;
    bool anyCase = false; // Pascal's and MASM's names
};

// Entries without anyCase must match exactly, so "LONG" is 4 bytes while "long" falls through to
// C's keyword rules. "byte", "dword" and the Pascal names match in any case.
constexpr NamedType kNamedTypes[] = {
    // Bytes: a table of these is plain hex's.
    {"uint8_t", 1, false}, {"int8_t", 1, true}, {"u8", 1, false}, {"i8", 1, true}, {"uint8", 1, false},
    {"int8", 1, true}, {"byte", 1, false, true}, {"sbyte", 1, true}, {"UCHAR", 1, false}, {"UInt8", 1, false},
    {"ShortInt", 1, true, true}, {"db", 1, false, true}, {".byte", 1, false}, {"sbyte", 1, true, true},
    // 16 bits
    {"uint16_t", 2, false}, {"int16_t", 2, true}, {"u16", 2, false}, {"i16", 2, true}, {"uint16", 2, false, true},
    {"int16", 2, true, true}, {"ushort", 2, false}, {"USHORT", 2, false}, {"word", 2, false, true},
    {"sword", 2, true, true}, {"SmallInt", 2, true, true}, {"char16_t", 2, false}, {"dw", 2, false, true},
    {".short", 2, false}, {".hword", 2, false}, {".2byte", 2, false},
    // 32 bits
    {"uint32_t", 4, false}, {"int32_t", 4, true}, {"u32", 4, false}, {"i32", 4, true}, {"uint32", 4, false, true},
    {"int32", 4, true, true}, {"uint", 4, false}, {"UINT", 4, false}, {"ULONG", 4, false}, {"LONG", 4, true},
    {"dword", 4, false, true}, {"sdword", 4, true, true}, {"LongWord", 4, false, true},
    {"Cardinal", 4, false, true}, {"LongInt", 4, true, true}, {"char32_t", 4, false}, {"dd", 4, false, true},
    {".long", 4, false}, {".int", 4, false}, {".4byte", 4, false},
    // 64 bits
    {"uint64_t", 8, false}, {"int64_t", 8, true}, {"u64", 8, false}, {"i64", 8, true}, {"uint64", 8, false, true},
    {"int64", 8, true, true}, {"ulong", 8, false}, {"qword", 8, false, true}, {"sqword", 8, true, true},
    {"ULONGLONG", 8, false}, {"LONGLONG", 8, true}, {"DWORD64", 8, false}, {"ULONG64", 8, false},
    {"LONG64", 8, true}, {"dq", 8, false, true}, {".quad", 8, false}, {".8byte", 8, false},
};

bool sameName(std::string_view a, std::string_view b, bool anyCase)
{
    if (!anyCase)
        return a == b;
    // With anyCase, two names of equal length match when every character is equal after tolower:
    // "DWORD" and "dword".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Names whose width differs between compilers, targets or dialects.
constexpr std::pair<std::string_view, std::string_view> kUnsettled[] = {
    {".word", "GAS's .word is 2 bytes on x86 and 4 on ARM"},
    {"Integer", "Pascal's Integer is 2 bytes in Turbo Pascal and 4 in Delphi"},
    {"size_t", "size_t is 4 or 8 bytes"},
    {"uintptr_t", "uintptr_t is 4 or 8 bytes"},
    {"usize", "usize is 4 or 8 bytes"},
};

} // namespace

std::optional<WordType> typeOfNames(std::span<const std::string_view> names, bool javaArray)
{
    // Names are tried in the declaration's order and the first hit in either table decides. In
    // "static const uint32_t" the qualifiers match nothing and "uint32_t" gives 4 unsigned bytes.
    for (const std::string_view name : names) {
        for (const NamedType& type : kNamedTypes)
            if (sameName(name, type.name, type.anyCase))
                return WordType{type.bytes, type.isSigned, {}, name};
        // An unsettled name returns width 0 together with its reason. Only "Integer" is matched in
        // any case and taken as signed.
        for (const auto& [unsettled, why] : kUnsettled)
            if (sameName(name, unsettled, unsettled == "Integer"))
                return WordType{0, unsettled == "Integer", why, name};
    }
    // C's, Java's and C#'s words: unsigned short, long long, unsigned __int64, int.
    const auto count = [names](std::string_view word) {
        // Counting lets the words come in any order and tells "long long" from "long": "long
        // unsigned long" is 8 unsigned bytes.
        return std::count(names.begin(), names.end(), word);
    };
    const bool isUnsigned = count("unsigned") > 0;
    WordType type{0, !isUnsigned, {}, {}};
    // The first keyword in this order sets the width, so "unsigned short int" is 2 bytes. A single
    // "long" gets 8 only before "[]"; otherwise it keeps width 0 with a reason. "unsigned" or
    // "signed" alone means 4, and plain "char" is signed.
    if (count("char") > 0)
        type.bytes = 1;
    else if (count("short") > 0)
        type.bytes = 2;
    else if (count("long") >= 2 || count("__int64") > 0)
        type.bytes = 8;
    else if (count("long") == 1 && javaArray)
        type.bytes = 8;
    else if (count("long") == 1)
        type.unsettled = "C's long is 4 bytes on Windows and 8 on 64-bit Linux and macOS";
    else if (count("int") > 0 || isUnsigned || count("signed") > 0)
        type.bytes = 4;
    else
        return std::nullopt;
    type.name = isUnsigned ? "unsigned" : type.bytes == 1 ? "char" : type.bytes == 2 ? "short" : "int";
    return type;
}

PackFormat readPackFormat(std::string_view format, std::uint64_t line)
{
    PackFormat pack;
    pack.native = true;
    if (!format.empty() && std::string_view("@=<>!").find(format.front()) != std::string_view::npos) {
        const char order = format.front();
        // '=' gives order 0 like '@' but turns native mode off, which makes 'l' 4 bytes. With no
        // prefix the mode stays native.
        pack.order = order == '<' ? '<' : order == '>' || order == '!' ? '>' : 0;
        pack.native = order == '@';
        format.remove_prefix(1);
    }
    std::uint64_t count = 0;
    bool counted = false;
    for (const char code : format) {
        if (code >= '0' && code <= '9') {
            // Refuses a digit before count * 10 + 9 could pass 64 bits.
            if (count > (UINT64_MAX - 9) / 10)
                throw DumpError(line, "struct format count too large: " + quoteText(format));
            count = count * 10 + static_cast<unsigned>(code - '0');
            counted = true;
            continue;
        }
        // Blanks are skipped only between codes. A blank after a count reaches the code test and
        // throws as an unknown code.
        if (isBlank(code) && !counted)
            continue;
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(code)));
        PackRun run{counted ? count : 1, {}, false};
        // Only lowercase 'x' is padding; 'X' falls through to the error below.
        if (code == 'x') {
            run.padding = true;
            run.type.bytes = 1;
        } else if (lower == 'b' || lower == 'h' || lower == 'i' || lower == 'q' ||
                   (lower == 'l' && !pack.native)) {
            run.type.bytes = lower == 'b' ? 1 : lower == 'h' ? 2 : lower == 'q' ? 8 : 4;
            // Lowercase codes are signed and uppercase ones unsigned: 'h' is a signed 2-byte
            // value, 'H' an unsigned one.
            run.type.isSigned = code == lower;
            run.type.name = "struct format";
        } else if (lower == 'l') {
            throw DumpError(line, "struct format " + quoteText(std::string(1, code)) +
                                      " in native mode is 4 or 8 bytes as the machine has it; "
                                      "'<', '>' or '=' before the format makes it 4");
        } else {
            throw DumpError(line, "struct format code " + quoteText(std::string(1, code)) +
                                      " is not an integer of 1, 2, 4 or 8 bytes");
        }
        // Each code makes its own run, so "HH" gives two runs of one value and "2H" one run of
        // two.
        pack.runs.push_back(run);
        count = 0;
        counted = false;
    }
    // A count with no code after it, as in "<4", is refused.
    if (counted)
        throw DumpError(line, "struct format ends in a count: " + quoteText(format));
    return pack;
}

std::optional<WordNumber> readWordNumber(std::string_view word, std::uint64_t line)
{
    WordNumber number;
    std::string_view text = word;
    // The sign is taken off first, so "-0x10" gives magnitude 16 with negative set.
    if (text.starts_with('-')) {
        number.negative = true;
        text.remove_prefix(1);
    }
    unsigned base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if ((text.ends_with('h') || text.ends_with('H')) && text.size() >= 2 && text[0] >= '0' &&
               text[0] <= '9' && allHex(text.substr(0, text.size() - 1))) {
        // The 'h' suffix means hex only when the word starts with a decimal digit and the rest is
        // hex. "0FFh" reads as FF, while "FFh" is not a number here.
        base = 16;
        text.remove_suffix(1);
    } else if (text.empty() || text[0] < '0' || text[0] > '9') {
        return std::nullopt;
    }
    std::string digits;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        // After a digit, a '_' is skipped if a character other than '_' follows it. So "1_000"
        // reads as 1000, and "5_u32" leaves the suffix "u32".
        if (c == '_' && !digits.empty() && end + 1 < text.size() && text[end + 1] != '_')
            continue;
        if (base == 16 ? hexValue(c) < 0 : (c < '0' || c > '9'))
            break;
        digits += c;
    }
    std::string_view suffix = text.substr(end);
    if (suffix.starts_with('_'))
        suffix.remove_prefix(1);
    static constexpr std::array<std::string_view, 18> kSuffixes = {
        "", "u", "U", "l", "L", "ul", "UL", "uL", "Ul", "lu", "LU", "ll", "LL", "ull", "ULL", "llu", "LLU", "i64"};
    static constexpr std::array<std::string_view, 6> kRust = {"u16", "i16", "u32", "i32", "u64", "i64"};
    // The Rust list is checked first, so "i64" gives 8 signed bytes even though it is also among
    // the C suffixes.
    const bool rust = std::find(kRust.begin(), kRust.end(), suffix) != kRust.end();
    if (digits.empty() || (!rust && std::find(kSuffixes.begin(), kSuffixes.end(), suffix) == kSuffixes.end()))
        return std::nullopt;
    if (rust) {
        // The width comes from the digits after the letter: "u16" gives 2, "i32" gives 4, "u64"
        // gives 8.
        number.suffixBytes = suffix.substr(1) == "16" ? 2 : suffix.substr(1) == "32" ? 4 : 8;
        number.suffixSigned = suffix[0] == 'i';
    }
    // A decimal with a leading zero is refused rather than read as decimal; "0" alone passes.
    if (base == 10 && digits.size() > 1 && digits[0] == '0')
        throw DumpError(line, "number with a leading zero: " + quoteText(word) +
                                  " (octal in C and Go; write hex with 0x)");
    const std::optional<std::uint64_t> value = numberInBase(digits, base);
    if (!value)
        throw DumpError(line, "value " + quoteText(word) + " is wider than 64 bits");
    number.magnitude = *value;
    // Underscores are not counted, so "0x00_FF" gives 4.
    number.hexDigits = base == 16 ? static_cast<unsigned>(digits.size()) : 0;
    return number;
}

} // namespace hexquill::dump
