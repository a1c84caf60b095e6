#pragma once

// The pieces of a line of an array of values: names, numbers, quoted
// strings and marks, without its comments (//, /* */, "# ", and ';' after
// an assembler's directive).
#include <cstdint>
#include <string_view>
#include <vector>

namespace hexquill::dump {

struct WordPiece {
    enum Kind { Name, Number, String, Mark } kind;
    std::string_view text;
};

void wordPieces(std::string_view text, std::uint64_t line, std::vector<WordPiece>& pieces);

// An assembler's data directive: db dw dd dq, .short .long .quad and the
// like, MASM's BYTE WORD DWORD QWORD.
bool isDataDirective(std::string_view word);

} // namespace hexquill::dump
