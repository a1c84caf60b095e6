#include "conversion/writers/reserved_words.h"

#include <algorithm>
#include <stdexcept>

namespace hexquill {

namespace {

std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

bool isDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// xmm{0-31} is xmm0 to xmm31; a word without braces is itself.
void expand(std::string_view word, std::vector<std::string>& out, std::size_t lineNumber)
{
    const std::size_t open = word.find('{');
    if (open == std::string_view::npos) {
        out.emplace_back(word);
        return;
    }
    const std::size_t close = word.find('}', open);
    const std::size_t dash = word.find('-', open);
    if (close == std::string_view::npos || dash > close || !isDigits(word.substr(open + 1, dash - open - 1)) ||
        !isDigits(word.substr(dash + 1, close - dash - 1)))
        throw std::invalid_argument("reserved words, line " + std::to_string(lineNumber) + ": not a range: " +
                                    std::string(word));
    const int first = std::stoi(std::string(word.substr(open + 1, dash - open - 1)));
    const int last = std::stoi(std::string(word.substr(dash + 1, close - dash - 1)));
    for (int number = first; number <= last; ++number)
        out.push_back(std::string(word.substr(0, open)) + std::to_string(number) + std::string(word.substr(close + 1)));
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

std::vector<std::pair<std::string, ReservedWords>> parseReservedWords(std::string_view text)
{
    std::vector<std::pair<std::string, ReservedWords>> lists;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty())
            continue;
        const auto fail = [&](const std::string& problem) {
            return std::invalid_argument("reserved words, line " + std::to_string(lineNumber) + ": " + problem);
        };
        if (words.size() == 1 && words[0].size() > 2 && words[0].front() == '[' && words[0].back() == ']') {
            lists.emplace_back(std::string(words[0].substr(1, words[0].size() - 2)), ReservedWords{});
            continue;
        }
        if (lists.empty())
            throw fail("words before the first [list]");
        ReservedWords& list = lists.back().second;
        const std::string_view kind = words[0];
        if (kind == "like") {
            if (words.size() != 2)
                throw fail("like takes one list");
            const auto other = std::find_if(lists.begin(), lists.end(),
                                            [&](const auto& named) { return named.first == words[1]; });
            if (other == lists.end() || &other->second == &list)
                throw fail("no list " + std::string(words[1]) + " before this one");
            append(list.reserved, other->second.reserved);
            append(list.fixed, other->second.fixed);
            append(list.taken, other->second.taken);
            continue;
        }
        std::vector<std::string>* to = kind == "reserved" ? &list.reserved
                                       : kind == "fixed"  ? &list.fixed
                                       : kind == "taken"  ? &list.taken
                                                          : nullptr;
        if (!to)
            throw fail("not reserved, fixed, taken or like: " + std::string(kind));
        for (std::size_t i = 1; i < words.size(); ++i)
            expand(words[i], *to, lineNumber);
    }
    return lists;
}

const ReservedWords& reservedWords(std::string_view list)
{
    static const std::vector<std::pair<std::string, ReservedWords>> lists = parseReservedWords(kReservedWordsText);
    for (const auto& [name, words] : lists)
        if (name == list)
            return words;
    throw std::out_of_range("no reserved words for " + std::string(list));
}

} // namespace hexquill
