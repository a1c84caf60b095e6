// Every language table Hexquill writes reads back through the hex reader, and
// through auto-detection, to exactly its bytes.
#include <gtest/gtest.h>

#include "byte_writers.h"
#include "dump_reading.h"
#include "stream_converter.h"

using namespace hexquill;

namespace {

// Bytes a table has to keep apart from its text: quotes, backslashes, digits
// after escapes, printable characters, 0x00 and 0xFF.
std::vector<std::uint8_t> tricky(std::size_t size)
{
    static constexpr std::string_view kStart = "\x55\x8B\xEC\x00" "AB\"\\\n0F\xFF\x7F" "9?";
    std::vector<std::uint8_t> bytes(kStart.begin(), kStart.end());
    for (std::size_t i = bytes.size(); i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 151 + 7));
    bytes.resize(size);
    return bytes;
}

struct TableCase {
    const char* label;
    const char* language;
    std::size_t size;
    WriterOptions options;
};

WriterOptions variant(std::optional<std::size_t> perLine, HexCase hexCase, const char* name, bool lengthSymbol,
                      bool escapeAll = false)
{
    WriterOptions options;
    options.perLine = perLine;
    options.hexCase = hexCase;
    options.name = name;
    options.lengthSymbol = lengthSymbol;
    options.escapeAll = escapeAll;
    return options;
}

const WriterOptions kDefault;
const WriterOptions kVariant = variant(5, HexCase::Lower, "table_b3", false);

class TableReadBack : public testing::TestWithParam<TableCase> {};

TEST_P(TableReadBack, ReadsBackToItsBytes)
{
    const TableCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = tricky(c.size);
    StringSink table;
    const std::unique_ptr<ByteReceiver> writer = makeByteWriter(c.language, c.options, table);
    ASSERT_NE(writer, nullptr);
    writer->take(bytes);
    writer->finish();
    for (const char* from : {"hex", "auto"}) {
        ReadOptions options;
        options.from = from;
        ByteCollector out;
        const DumpSummary summary = readDump(table.text, options, out);
        EXPECT_EQ(out.bytes, bytes) << from << ":\n" << table.text.substr(0, 400);
        EXPECT_EQ(summary.format, "hex") << from;
    }
}

std::string caseName(const testing::TestParamInfo<TableCase>& info) { return info.param.label; }

INSTANTIATE_TEST_SUITE_P(
    Languages, TableReadBack,
    testing::Values(
        TableCase{"c", "c", 40, kDefault}, TableCase{"c_variant", "c", 40, kVariant},
        TableCase{"cpp_array", "cpp-array", 40, kDefault}, TableCase{"cpp_array_empty", "cpp-array", 0, kDefault},
        TableCase{"cpp_array_bit_cast", "cpp-array", 65537, kDefault},
        TableCase{"csharp", "csharp", 40, kVariant}, TableCase{"csharp_empty", "csharp", 0, kDefault},
        TableCase{"java_casts", "java", 40, kDefault}, TableCase{"java_variant", "java", 40, kVariant},
        TableCase{"java_hex_strings", "java", 2049, kDefault},
        TableCase{"java_hex_strings_variant", "java", 2100, kVariant},
        TableCase{"kotlin_to_byte", "kotlin", 40, kDefault},
        TableCase{"kotlin_raw_strings", "kotlin", 2049, kDefault},
        TableCase{"kotlin_raw_strings_variant", "kotlin", 2100, kVariant},
        TableCase{"rust_attribute", "rust", 40, kDefault}, TableCase{"rust_empty", "rust", 0, kVariant},
        TableCase{"go", "go", 40, kVariant}, TableCase{"python", "python", 40, kDefault},
        TableCase{"js", "js", 40, kVariant}, TableCase{"ts", "ts", 40, kDefault},
        TableCase{"pascal_const", "pascal", 40, kDefault}, TableCase{"pascal_empty", "pascal", 0, kDefault},
        TableCase{"vbnet", "vbnet", 40, kVariant}, TableCase{"nasm_equ", "nasm", 40, kDefault},
        TableCase{"nasm_empty", "nasm", 0, kDefault}, TableCase{"masm_label_byte", "masm", 40, kDefault},
        TableCase{"masm_variant", "masm", 40, kVariant}, TableCase{"gas_set", "gas", 40, kDefault},
        TableCase{"gas_empty", "gas", 0, kVariant}, TableCase{"lua", "lua", 40, kVariant},
        TableCase{"cstring_printable_and_splits", "cstring", 40, kDefault},
        TableCase{"cstring_variant", "cstring", 40, kVariant},
        TableCase{"cstring_escape_all", "cstring", 40, variant(std::nullopt, HexCase::Upper, "data", true, true)},
        TableCase{"cstring_empty", "cstring", 0, kDefault}),
    caseName);

} // namespace
