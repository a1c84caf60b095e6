#include "table_options/ini_text.h"

#include <algorithm>

namespace hexquill::options {

namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string onOneLine(std::string_view text)
{
    std::string out(text);
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return out;
}

} // namespace

std::vector<IniEntry> readIni(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<IniEntry> entries;
    std::string section;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() == ']')
                section = trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0)
            continue;
        entries.push_back({section, std::string(trimmed(line.substr(0, equals))),
                           std::string(trimmed(line.substr(equals + 1)))});
    }
    return entries;
}

std::string writeIni(const std::vector<IniEntry>& entries)
{
    std::string out;
    const std::string* section = nullptr;
    for (const IniEntry& entry : entries) {
        if (!section || *section != entry.section) {
            if (section)
                out += '\n';
            out += '[' + onOneLine(entry.section) + "]\n";
            section = &entry.section;
        }
        out += onOneLine(entry.key) + '=' + onOneLine(entry.value) + '\n';
    }
    return out;
}

std::optional<std::string> iniValue(const std::vector<IniEntry>& entries, std::string_view section,
                                    std::string_view key)
{
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const IniEntry& entry) {
        return entry.section == section && entry.key == key;
    });
    if (found == entries.rend())
        return std::nullopt;
    return found->value;
}

} // namespace hexquill::options
