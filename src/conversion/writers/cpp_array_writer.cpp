#include "identifiers.h"
#include "language_writers.h"
#include "list_values.h"
#include "list_writer.h"

namespace hexquill {

// constexpr auto data = std::to_array<std::uint8_t>({
//     0x55, 0x8B, 0xEC,
// });
// std::to_array takes the size from the list, so the head needs no count.
std::unique_ptr<ByteReceiver> makeCppArrayWriter(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "0x") + ", "; });
    layout.head = "constexpr auto " + options.name + " = std::to_array<std::uint8_t>({\n    ";
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    layout.tail = "\n});\n";
    layout.tailCut = 1;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "constexpr std::array<std::uint8_t, 0> " + options.name + "{};\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkCppArrayOptions(const WriterOptions& options)
{
    static const std::initializer_list<std::string_view> reserved = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
        "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const",
        "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return",
        "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
        "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int",
        "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or",
        "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires", "return",
        "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch",
        "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};
    return checkListOptions(options, {"C++", reserved, WordCase::Sensitive, {"std"}});
}

} // namespace hexquill
