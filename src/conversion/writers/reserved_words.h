#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hexquill {

// One language's words from reserved_words.txt, with the lists it takes in.
struct ReservedWords {
    std::vector<std::string> reserved; // keywords: not a name
    std::vector<std::string> fixed;    // names with a meaning of their own
    std::vector<std::string> taken;    // keywords only in some places: a name may be one
};

// The text of reserved_words.txt, built into the program.
extern const std::string_view kReservedWordsText;

// The lists of a text in the form of reserved_words.txt, by their names.
// Throws std::invalid_argument naming the line that is not of the form.
std::vector<std::pair<std::string, ReservedWords>> parseReservedWords(std::string_view text);

// The words of the list of that name in kReservedWordsText; throws
// std::out_of_range when there is none.
const ReservedWords& reservedWords(std::string_view list);

} // namespace hexquill
