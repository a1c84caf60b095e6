// Every language table Hexquill writes reads back through the hex reader, and
// through auto-detection, to exactly its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "conversion/readers/dump_reading.h"
#include "conversion/streaming/stream_converter.h"
#include "conversion/writers/byte_writers.h"
#include "conversion/writers/trivo_table_writer.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

// Bytes a table has to keep apart from its text: quotes, backslashes, digits
// after escapes, printable characters, 0x00 and 0xFF.
std::vector<std::uint8_t> tricky(std::size_t size)
{
    static constexpr std::string_view kStart = "\x55\x8B\xEC\x00" "AB\"\\\n0F\xFF\x7F" "9?";
    std::vector<std::uint8_t> bytes(kStart.begin(), kStart.end());
    // Bytes after the start come from i * 151 + 7 truncated to 8 bits. For example, i = 20 gives
    // 3027, which becomes 211 (0xD3). Because 151 is odd, any 256 consecutive i give all 256 byte
    // values.
    for (std::size_t i = bytes.size(); i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 151 + 7));
    // resize cuts the start down when size is smaller, so a size of 0 gives no bytes.
    bytes.resize(size);
    return bytes;
}

// One table to write: the writer's language name, how many tricky bytes it holds, and its writer
// options.
struct TableCase {
    const char* name;
    const char* language;
    std::size_t size;
    WriterOptions options;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

// Sets the five options that change a table's text and leaves the rest at their defaults.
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
// Five values a line, lower-case hex, the name table_b3 and no length symbol.
const WriterOptions kVariant = variant(5, HexCase::Lower, "table_b3", false);

class TableReadBack : public testing::TestWithParam<TableCase> {};

// Writes the table, then reads it both with the hex reader named and through auto. Both readings
// must give exactly the bytes, and both summaries must say "hex", so auto has to pick the hex
// reader for every language's table.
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
        // On failure, the first 400 characters of the table are shown.
        EXPECT_EQ(out.bytes, bytes) << from << ":\n" << table.text.substr(0, 400);
        EXPECT_EQ(summary.format, "hex") << from;
    }
}

// Empty cases check that a table of 0 bytes still reads back to nothing; the larger sizes belong
// to the cases named for bit casts and for hex or raw strings.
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
    hexquill::test::CaseName());

// Everything we write reads back: every writer of the registry, with every
// combination of the options that change its text, over random bytes of
// every kind, through auto-detection and the hex reader, gives exactly the
// bytes written.

// Writers whose output is the bytes themselves, not text.
constexpr std::array<std::string_view, 1> kNotText = {"bin"};

// Random bytes that look like text, quotes, backslashes, digits after
// escapes, line ends and NUL as often as like anything else.
std::vector<std::uint8_t> randomBytes(std::size_t size, std::mt19937& random)
{
    static constexpr std::string_view kTricky = "\"'\\\n\r\t\0?09AFafxX{}[](),;=$&#/*";
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& byte : bytes) {
        // A quarter of the bytes come from kTricky, a quarter are printable ASCII from 0x20 to
        // 0x7E, and the other half are any value.
        const unsigned pick = random() % 4;
        if (pick == 0)
            byte = static_cast<std::uint8_t>(kTricky[random() % kTricky.size()]);
        else if (pick == 1)
            byte = static_cast<std::uint8_t>(0x20 + random() % 0x5F);
        else
            byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// Builds 2 × 2 × 2 × 2 × 3 × 2 = 96 option sets, one for each combination of base, case, length
// symbol, escaping, line length and name.
std::vector<WriterOptions> everyCombination()
{
    std::vector<WriterOptions> all;
    for (const ValueBase base : {ValueBase::Hex, ValueBase::Decimal})
        for (const HexCase hexCase : {HexCase::Upper, HexCase::Lower})
            for (const bool lengthSymbol : {true, false})
                for (const bool escapeAll : {false, true})
                    for (const std::optional<std::size_t> perLine :
                         {std::optional<std::size_t>{}, std::optional<std::size_t>{1}, std::optional<std::size_t>{7}})
                        for (const char* name : {"data", "t_b3"}) {
                            WriterOptions options;
                            options.base = base;
                            options.hexCase = hexCase;
                            options.lengthSymbol = lengthSymbol;
                            options.escapeAll = escapeAll;
                            options.perLine = perLine;
                            options.name = name;
                            all.push_back(options);
                        }
    return all;
}

// Each option changed alone from the defaults: for the long inputs.
std::vector<WriterOptions> eachOptionAlone()
{
    // Seven sets: all[0] keeps every default, and each of the others changes one option.
    std::vector<WriterOptions> all(7);
    all[1].base = ValueBase::Decimal;
    all[2].hexCase = HexCase::Lower;
    all[3].lengthSymbol = false;
    all[4].escapeAll = true;
    all[5].perLine = 1;
    all[6].name = "t_b3";
    return all;
}

// Reads text through auto-detection and the hex reader; both must give bytes,
// and auto-detection must tell the hex reader.
// Reads text with auto and with the reader named, which must be the one auto
// takes (its summary says caption).
void expectReadsBack(const std::string& text, const std::vector<std::uint8_t>& bytes, const std::string& label,
                     const std::string& named = "hex", const std::string& caption = "hex")
{
    // Reads through auto first, then with the reader named. The first error or mismatch records
    // one failure and returns, so a reading later in the loop is not tried.
    for (const std::string& from : {std::string("auto"), named}) {
        ReadOptions options;
        options.from = from;
        ByteCollector out;
        try {
            const DumpSummary summary = readDump(text, options, out);
            // The format is checked only when there are bytes; text written from no bytes may read
            // as any format, as long as it gives no bytes.
            if (summary.format != caption && !bytes.empty())
                ADD_FAILURE() << label << " --from " << from << ": read as " << summary.format;
        } catch (const DumpError& error) {
            ADD_FAILURE() << label << " --from " << from << ": line " << error.line() << ": " << error.what() << "\n"
                          << text.substr(0, 600);
            return;
        }
        if (out.bytes != bytes) {
            ADD_FAILURE() << label << " --from " << from << ": " << out.bytes.size() << " bytes read of "
                          << bytes.size() << "\n"
                          << text.substr(0, 600);
            return;
        }
    }
}

std::string describe(std::string_view writer, const WriterOptions& o, std::size_t size)
{
    // Builds a label shaped like the command line of the writer and its options, so that a failure
    // shows how to write the same text again.
    return std::string(writer) + " of " + std::to_string(size) + " bytes" +
           (o.base == ValueBase::Decimal ? " --decimal" : "") + (o.hexCase == HexCase::Lower ? " --case lower" : "") +
           (o.lengthSymbol ? "" : " --no-length") + (o.escapeAll ? " --escape-all" : "") +
           (o.perLine ? " --per-line " + std::to_string(*o.perLine) : "") + " --name " + o.name;
}

bool listed(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(EverythingWeWrite, ReadsBackToItsBytes)
{
    // The fixed seed makes the random bytes and every failure repeat from run to run.
    std::mt19937 random(20261214);
    const std::vector<WriterOptions> combinations = everyCombination();
    const std::vector<WriterOptions> alone = eachOptionAlone();
    // Every writer of the registry is checked, except those listed in kNotText.
    for (const ByteWriterInfo& writer : byteWriters()) {
        if (listed(kNotText, writer.name))
            continue;
        for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{300},
                                       std::size_t{65543}}) {
            const std::vector<std::uint8_t> bytes = randomBytes(size, random);
            // Only the 65543-byte input is over 1000, and it takes the 7 single-option sets
            // instead of the 96 combinations.
            for (const WriterOptions& options : size > 1000 ? alone : combinations) {
                // A combination for which checkWriterOptions returns a true value is skipped for
                // this writer.
                if (checkWriterOptions(writer.name, options))
                    continue;
                StringSink text;
                const std::unique_ptr<ByteReceiver> out = makeByteWriter(writer.name, options, text);
                ASSERT_NE(out, nullptr) << writer.name;
                try {
                    out->take(bytes);
                    out->finish();
                } catch (const EmptyTableError&) {
                    EXPECT_TRUE(bytes.empty()) << writer.name;
                    continue;
                }
                // Base64 text is named "base64" and summed up as "Base64"; the text of every other
                // writer must read as "hex".
                if (writer.name == "base64")
                    expectReadsBack(text.text, bytes, describe(writer.name, options, size), "base64", "Base64");
                else
                    expectReadsBack(text.text, bytes, describe(writer.name, options, size));
                // The test stops at the first failing combination, so one fault does not flood the
                // output.
                if (HasFailure())
                    return;
            }
        }
    }
}

// The four tables of the Trivo window, written from any bytes.
TEST(EverythingWeWrite, TrivoTablesReadBackToTheirBytes)
{
    std::mt19937 random(1214);
    // Each of the four table kinds is written from 1 to 65543 random bytes; size 0 is not tried
    // here.
    for (const TableKind kind : {TableKind::Asm, TableKind::Cpp, TableKind::Delphi, TableKind::Vb})
        for (const std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{300}, std::size_t{65543}}) {
            const std::vector<std::uint8_t> bytes = randomBytes(size, random);
            StringSink text;
            // Each table is written with take and then finish, and must read back as hex both
            // named and through auto.
            const std::unique_ptr<ByteReceiver> out = makeTrivoTableWriter(kind, text);
            out->take(bytes);
            out->finish();
            expectReadsBack(text.text, bytes, "Trivo table " + std::to_string(static_cast<int>(kind)) + " of " +
                                                  std::to_string(size) + " bytes");
        }
}

} // namespace
