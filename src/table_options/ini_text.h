#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small INI text, as settings files keep it:
//   [section]
//   key=value
// Blanks around names and values are dropped; lines starting with ";" or "#"
// are comments; LF, CR LF and a lone CR end lines; a UTF-8 byte order mark is
// skipped. Whatever does not read as a section or a key is passed over, so a
// damaged file gives what can still be read.
namespace hexquill::options {

struct IniEntry {
    std::string section;
    std::string key;
    std::string value;

    bool operator==(const IniEntry&) const = default;
};

std::vector<IniEntry> readIni(std::string_view text);

// The entries as INI text with LF line ends, a section header wherever the
// section changes. Line ends in keys and values are written as blanks.
std::string writeIni(const std::vector<IniEntry>& entries);

// The value of the last entry with that section and key (names compared as
// they stand).
std::optional<std::string> iniValue(const std::vector<IniEntry>& entries, std::string_view section,
                                    std::string_view key);

} // namespace hexquill::options
