/*
 * Finds what one source line says about a byte table: the name it declares or assigns to, an
 * element index, and where the text after it starts. It also tells whether a table's declaration
 * makes its bytes signed, and which lines belong to a table without holding values. declarationOf
 * first looks for an assignment '=' outside quotes and pares the left side down to a name. Without
 * one, it tries the label forms "name:" and "name LABEL BYTE", and a line ending in '{'.
 */
#include "conversion/readers/table_declaration.h"

#include <algorithm>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/table_words.h"

namespace hexquill::dump {

Declaration declarationOf(std::string_view text)
{
    Declaration declaration;
    std::size_t equals = std::string_view::npos;
    // Quoted text is skipped so an '=' inside a string is not taken; an unclosed quote stops the
    // search. The '=' must not be part of "==", "!=", "<=" or ">=", but ":=" passes, and its ':'
    // is removed below.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            at = quotedEnd(text, at);
            if (at == std::string_view::npos)
                break;
            --at;
        } else if (c == '=' && (at + 1 >= text.size() || text[at + 1] != '=') &&
                   (at == 0 || std::string_view("=!<>").find(text[at - 1]) == std::string_view::npos)) {
            equals = at;
            break;
        }
    }
    if (equals != std::string_view::npos) {
        declaration.assigned = true;
        declaration.rest = equals + 1;
        std::string_view left = text.substr(0, equals);
        if (left.ends_with(":"))
            left.remove_suffix(1);
        // A type clause after " As " is cut away along with what follows it.
        if (const std::size_t as = left.find(" As "); as != std::string_view::npos)
            left = left.substr(0, as);
        // The first single ':' cuts off a type, so "data: array[0..3] of Byte " leaves "data"; a
        // "::" scope is kept whole.
        for (std::size_t at = 0; at < left.size(); ++at) {
            if (left[at] != ':')
                continue;
            if (at + 1 < left.size() && left[at + 1] == ':') {
                ++at;
                continue;
            }
            left = left.substr(0, at);
            break;
        }
        left = trim(left);
        // "table[1] := $55;" leaves "table[1]", so the inside is "1", the index is 1 and the name
        // is "table". In "data[4] = {" the right side holds '{', so no index is set, but the
        // brackets are still removed.
        if (left.ends_with("]") || left.ends_with(")")) {
            const std::size_t open = left.find_last_of(left.back() == ']' ? '[' : '(');
            if (open != std::string_view::npos) {
                const std::string_view inside = trim(left.substr(open + 1, left.size() - open - 2));
                const std::string_view right = text.substr(equals + 1);
                if (allDecimal(inside) && right.find_first_of("[{(\"'") == std::string_view::npos)
                    declaration.index = numberInBase(inside, 10);
                left = trim(left.substr(0, open));
            }
        }
        // The name is the trailing run of name characters, such as "data" of "const unsigned char
        // data". It is empty when the left side ends in another character.
        std::size_t start = left.size();
        while (start > 0 && isNameChar(left[start - 1]))
            --start;
        declaration.name = left.substr(start);
        return declaration;
    }
    std::size_t end = 0;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    const std::string_view first = text.substr(0, end);
    // A label needs one ':' right after the first word, and the word must not be all hex, so a
    // dump address such as "0010:" is not a label.
    if (end > 0 && end < text.size() && text[end] == ':' && (end + 1 == text.size() || text[end + 1] != ':') &&
        !allHex(first)) {
        declaration.name = first;
        declaration.rest = end + 1;
    } else if (end > 0 && text.substr(end).starts_with(" LABEL BYTE")) {
        declaration.name = first;
        declaration.rest = text.size();
    } else if (text.ends_with("{") && text.find('"') == std::string_view::npos) {
        std::string_view left = trim(text.substr(0, text.size() - 1));
        std::size_t start = left.size();
        while (start > 0 && isNameChar(left[start - 1]))
            --start;
        if (start < left.size() && !allDecimal(left.substr(start)))
            declaration.name = left.substr(start);
    }
    return declaration;
}

Sign signOf(std::string_view text)
{
    // These are whole-word matches, so "uint8_t" does not count as "int8".
    if (mentions(text, "byteArrayOf") || mentions(text, "sbyte") || mentions(text, "i8") ||
        mentions(text, "int8") || mentions(text, "int8_t") || mentions(text, "Int8Array") ||
        (text.find("signed char") != std::string_view::npos && !mentions(text, "unsigned")))
        return Sign::Signed;
    if (text.find("byte[]") != std::string_view::npos)
        return Sign::Either;
    // Any declaration that names no signed type is read as unsigned.
    return Sign::Unsigned;
}

bool declarationRest(std::string_view text)
{
    text = trim(text);
    if (text.starts_with(").joinToString(\"\")"))
        return true;
    // Empty text, and text made only of separators and '+', passes this check.
    return std::all_of(text.begin(), text.end(), [](char c) { return isSeparator(c) || c == '+'; });
}

bool isDeclaration(std::string_view text)
{
    text = trim(text);
    // Any '=' or '{' anywhere makes a line a declaration.
    return text.find('=') != std::string_view::npos || text.find('{') != std::string_view::npos ||
           text.ends_with(":") || text == "const" || text.ends_with(" LABEL BYTE") || text.starts_with("#[") ||
           text.starts_with(".set ") || text.find(" equ $ - ") != std::string_view::npos ||
           text.find(" EQU $ - ") != std::string_view::npos || declarationRest(text);
}

} // namespace hexquill::dump
