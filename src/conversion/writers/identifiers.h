#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "bytes/byte_receiver.h"

namespace hexquill {

inline constexpr std::size_t kMaxPerLine = 65536;

enum class WordCase { Sensitive, Insensitive };

// A language's rules for a table's name: letters, digits and '_', not first a
// digit, and none of its reserved words.
struct IdentifierRules {
    std::string_view language; // "Rust", "C#", ...
    std::initializer_list<std::string_view> reserved;
    WordCase wordCase = WordCase::Sensitive;
    // Names the table's own text uses (a type, a namespace), which a table
    // of that name would hide.
    std::initializer_list<std::string_view> used = {};
};

// Why name is no identifier under the rules; nothing when it is one.
std::optional<std::string> checkIdentifier(std::string_view name, const IdentifierRules& rules);

// The usual check of a list writer's options: the name, and a --per-line of
// 1 to maxPerLine.
std::optional<std::string> checkListOptions(const WriterOptions& options, const IdentifierRules& rules,
                                            std::size_t maxPerLine = kMaxPerLine);

} // namespace hexquill
