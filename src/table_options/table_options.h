#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/option_table.h"

// The window's "Table options": how "Any dump to ..." reads the input page and
// lays out the table. Every field has a text form, the converter's option
// value ("auto", "fill=00", "lower", ...), which the dialog edits and the
// settings file keeps; each is read by its row of the option table.
namespace hexquill::options {

// Each field's text form:
//   format      "auto" or a format name of the readers
//   name        the table's identifier
//   perLine     "" for each language's own default, or a whole number
//   hexCase     "upper" or "lower"
//   gaps        "stop", "join" or "fill=XX"
//   unreadable  "error" or "fill=XX"
//   byteOrder   "auto", "little" or "big": of values wider than a byte
//   maxRepeat   the most bytes a repeat or filled gap may stand for: "1G",
//               "4096", with K, M or G for KiB, MiB, GiB
//   tables      "stop" or "join": a second table in the text stops the reading or is read after the first
//   width       "auto", "8", "16", "32" or "64": the bits of an array's values
//   length      "" or the bytes an array of values padded to its width stands for
struct OptionTexts {
    std::string format;
    std::string name;
    std::string perLine;
    std::string hexCase;
    std::string gaps;
    std::string unreadable;
    std::string byteOrder;
    std::string maxRepeat;
    std::string tables = "stop";
    std::string width = "auto";
    std::string length = "";

    bool operator==(const OptionTexts&) const = default;
};

struct FieldError {
    OptionField field;
    std::string message;

    bool operator==(const FieldError&) const = default;
};

// The options read from their texts: a field that does not read keeps its
// default value and has its error listed, in field order, named by its label:
// "Bytes per line: not a count of bytes: '0' (a whole number, 1 or more)".
struct OptionsReading {
    TableOptions options;
    std::vector<FieldError> errors;
};

OptionTexts textsOf(const TableOptions& options);
OptionsReading readOptionTexts(const OptionTexts& texts);

std::string& textOf(OptionTexts& texts, OptionField field);
const std::string& textOf(const OptionTexts& texts, OptionField field);

} // namespace hexquill::options
