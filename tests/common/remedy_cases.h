/*
 * Pairs each DumpRemedy with the exact words that the converter's options and the window's dialog
 * add to a message when a reading stops, so that parameterised tests can run every remedy through
 * both front ends from one table. Each row's name labels its test through PrintTo and
 * remedyCaseName. Formats carries the format names that a remedy offers, and an empty hint means
 * that front end adds nothing for the remedy.
 */
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/dump_reading.h"

// How each front end names what lets a stopped reading go on: the
// converter's options, and the window's table options in the dialog's words.
namespace hexquill::test {

// One remedy and the two texts that stand for it; a row's name must differ from every other row's,
// because it becomes part of a test's name.
struct RemedyCase {
    const char* name;
    DumpRemedy remedy;
    // Only the two_readings row fills this, and both of its hints name the same formats in the
    // same order: xxd, then r2.
    std::vector<std::string> formats;
    // Each non-empty hint starts with a blank or with "; ", so a test can append it straight to
    // the message it ends.
    std::string_view converterHint;
    // Empty in the none row and in the strict row; in every other row it names the dialog's Table
    // options.
    std::string_view windowHint;
};

// Lets googletest show a failing case by its name instead of dumping the struct's bytes.
inline void PrintTo(const RemedyCase& c, std::ostream* os) { *os << c.name; }

// Every row but none has a converter hint. The strict row has no window hint, so a window test
// must expect no added text for it.
inline const RemedyCase kRemedyCases[] = {
    {"none", DumpRemedy::None, {}, "", ""},
    {"gap", DumpRemedy::JoinOrFillGaps, {}, " (--gaps join or --gaps fill=XX to go on)",
     " (to go on: Table options, Gaps in the addresses: Join or Fill with)"},
    {"overlap", DumpRemedy::JoinGaps, {}, " (--gaps join to go on)",
     " (to go on: Table options, Gaps in the addresses: Join)"},
    {"unreadable", DumpRemedy::FillUnreadable, {}, " (--fill XX to go on)",
     " (to go on: Table options, Unreadable bytes (?\?): Fill with)"},
    {"nothing_recognised", DumpRemedy::NameTheFormat, {}, " (--from names the format)",
     " (Table options, Input format names the format)"},
    {"two_readings", DumpRemedy::NameTheFormat, {"xxd", "r2"}, "; --from xxd or --from r2 settles it",
     " (Table options, Input format: xxd or r2 settles it)"},
    {"named_format_reads_nothing", DumpRemedy::DetectTheFormat, {}, " (--from auto tells the format)",
     " (Table options, Input format: Auto finds the format)"},
    {"byte_order", DumpRemedy::ChooseByteOrder, {},
     "; --endian little or --endian big tells the values' byte order",
     " (Table options, Byte order: Little-endian or Big-endian tells the values' byte order)"},
    {"repeat_limit", DumpRemedy::RaiseRepeatLimit, {}, " (--max-repeat SIZE allows more)",
     " (Table options, Largest repeat allows more)"},
    {"second_table", DumpRemedy::JoinTables, {}, " (--join-tables reads them one after the other)",
     " (to read them: Table options, Several tables: Read one after the other)"},
    {"value_width", DumpRemedy::ChooseWidth, {}, "; --width 16, 32 or 64 tells the values' width",
     " (Table options, Value width tells the values' width)"},
    {"true_length", DumpRemedy::GiveLength, {}, "; --length N gives the true length in bytes",
     " (Table options, Length gives the true length)"},
    // The window does not read strictly.
    {"strict", DumpRemedy::NotStrict, {}, " (--strict)", ""},
};

// Gives the row's name as a std::string, for callers that want a plain function of a case rather
// than a name functor.
inline std::string remedyCaseName(const RemedyCase& c) { return c.name; }

} // namespace hexquill::test
