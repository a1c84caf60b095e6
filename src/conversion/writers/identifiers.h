#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/bytes/byte_receiver.h"

namespace hexquill {

inline constexpr std::size_t kMaxPerLine = 65536;

enum class WordCase { Sensitive, Insensitive };

// Names a language keeps by their form rather than in its word list.
enum class ReservedForm {
    None,
    // C and C++: __x and _X belong to the compiler and its library.
    Implementation,
    // Kotlin and VB.NET: a name of underscores alone.
    Underscores,
    // NASM: __x__ belongs to its own macros and tokens.
    AssemblerMacro,
};

// A language's rules for a table's name: ASCII letters, digits and '_' (and
// '$' where dollar is set), not first a digit, and none of the words of its
// list in reserved_words.txt.
struct IdentifierRules {
    std::string_view language; // "Rust", "C#", ...
    std::string_view wordList; // its list in reserved_words.txt: "rust", "csharp", ...
    WordCase wordCase = WordCase::Sensitive;
    // Names the table's own text uses (a type, a namespace), which a table
    // of that name would hide.
    std::initializer_list<std::string_view> used = {};
    bool dollar = false;
    ReservedForm form = ReservedForm::None;
    std::size_t maxLength = 255; // the longest name the compiler reads whole
};

// Why name is no identifier under the rules; nothing when it is one.
std::optional<std::string> checkIdentifier(std::string_view name, const IdentifierRules& rules);

// The usual check of a list writer's options: the name, and a --per-line of
// 1 to maxPerLine.
std::optional<std::string> checkListOptions(const WriterOptions& options, const IdentifierRules& rules,
                                            std::size_t maxPerLine = kMaxPerLine);

} // namespace hexquill
