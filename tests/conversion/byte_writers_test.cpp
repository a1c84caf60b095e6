// The byte writers: exact text for small inputs, the options, the checks of
// the options and the registry. That each language's table compiles and holds
// its bytes is checked with the real compilers by make test-languages.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

#include "conversion/readers/dump_reading.h"
#include "conversion/streaming/stream_converter.h"
#include "conversion/writers/byte_writers.h"
#include "conversion/writers/reserved_words.h"
#include "conversion/writers/trivo_table_writer.h"
#include "tests/common/test_names.h"

using namespace hexquill;

namespace {

// Makes the named writer over a StringSink, gives it all the bytes in one take, and finishes it.
// An unknown name makes makeByteWriter return null, and this throws instead, so a mistyped case
// fails with the name rather than dereferencing null.
std::string write(std::string_view name, const WriterOptions& options, std::span<const std::uint8_t> bytes)
{
    StringSink sink;
    const std::unique_ptr<ByteReceiver> writer = makeByteWriter(name, options, sink);
    if (!writer)
        throw std::invalid_argument("no writer " + std::string(name));
    writer->take(bytes);
    // The closing text, such as "};\n" and the length line, is written only by finish, so every
    // expected text below depends on this call.
    writer->finish();
    return sink.text;
}

// Lets a case give its bytes as a string literal such as "\x8B". A string_view made from a plain
// literal stops at the first NUL, so a case with a zero byte must give its length, as the decimal
// C row does with std::string_view("\xFF\x00\x07", 3).
std::string write(std::string_view name, const WriterOptions& options, std::string_view bytes)
{
    return write(name, options, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Compares big texts, showing where they part rather than all of both.
void expectSameText(const std::string& got, const std::string& expected)
{
    if (got == expected)
        return;
    // The two-range mismatch stops at the shorter text's end, so at is never past either size, and
    // both substr calls below stay in range.
    const auto parted = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(parted.first - got.begin());
    // Shows 80 characters starting 40 before the parting. For example, texts that part at 100 show
    // characters 60 to 139 of each; a parting before 40 shows from the start.
    const std::size_t from = at < 40 ? 0 : at - 40;
    ADD_FAILURE() << "texts of " << got.size() << " and " << expected.size() << " characters part at " << at
                  << ":\n got      ..." << got.substr(from, 80) << "\n expected ..." << expected.substr(from, 80);
}

// Default options except the number of bytes on each line, which the small cases set low so that
// three bytes already need two lines.
WriterOptions perLine(std::size_t count)
{
    WriterOptions options;
    options.perLine = count;
    return options;
}

// One writer, its options, the input bytes, and the whole text it must write for them.
struct TextCase {
    const char* writer;
    WriterOptions options;
    std::string_view bytes;
    std::string_view text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.writer; }

// 8B and EC are above 0x7F and 55 is not, so the Java and Kotlin rows show a cast on the last two
// bytes only, as in "0x55, (byte) 0x8B".
constexpr std::string_view kThree = "\x55\x8B\xEC";

// Three bytes, two a line: the head, a line break, the end.
const TextCase kTextCases[] = {
    {"c", perLine(2), kThree,
     "const unsigned char data[] = {\n    0x55, 0x8B,\n    0xEC,\n};\nconst size_t data_len = sizeof data;\n"},
    {"cpp-array", perLine(2), kThree, "constexpr std::array<std::uint8_t, 3> data{\n    0x55, 0x8B,\n    0xEC,\n};\n"},
    {"csharp", perLine(2), kThree, "static readonly byte[] data = {\n    0x55, 0x8B,\n    0xEC,\n};\n"},
    {"java", perLine(2), kThree, "static final byte[] data = {\n    0x55, (byte) 0x8B,\n    (byte) 0xEC,\n};\n"},
    {"kotlin", perLine(2), kThree, "val data = byteArrayOf(\n    0x55, 0x8B.toByte(),\n    0xEC.toByte()\n)\n"},
    {"rust", perLine(2), kThree,
     "#[allow(non_upper_case_globals)]\nstatic data: &[u8] = &[\n    0x55, 0x8B,\n    0xEC,\n];\n"},
    {"go", perLine(2), kThree, "var data = []byte{\n\t0x55, 0x8B,\n\t0xEC,\n}\n"},
    {"python", perLine(2), kThree, "data = bytes([\n    0x55, 0x8B,\n    0xEC,\n])\n"},
    {"js", perLine(2), kThree, "const data = new Uint8Array([\n    0x55, 0x8B,\n    0xEC,\n]);\n"},
    {"ts", perLine(2), kThree, "const data = new Uint8Array([\n    0x55, 0x8B,\n    0xEC,\n]);\n"},
    {"pascal", perLine(2), kThree, "const\n  data: array of Byte = [\n    $55, $8B,\n    $EC\n  ];\n"},
    {"vbnet", perLine(2), kThree, "Dim data As Byte() = {\n    &H55, &H8B,\n    &HEC\n}\n"},
    {"nasm", perLine(2), kThree, "data:\n    db 0x55, 0x8B\n    db 0xEC\ndata_len equ $ - data\n"},
    {"masm", perLine(2), kThree, "data LABEL BYTE\n    db 055h, 08Bh\n    db 0ECh\ndata_len EQU $ - data\n"},
    {"gas", perLine(2), kThree, "data:\n    .byte 0x55, 0x8B\n    .byte 0xEC\n    .set data_len, . - data\n"},
    {"lua", perLine(2), kThree, "local data = {\n    0x55, 0x8B,\n    0xEC,\n}\n"},
    {"cstring", perLine(2), kThree,
     "const char data[] =\n    \"U\\x8B\"\n    \"\\xEC\";\nconst size_t data_len = sizeof data - 1;\n"},
    {"base64", perLine(3), "\x55\x8B\xEC\x83", "VYvs\ngw==\n"},
    {"hex", perLine(3), "\x55\x8B\xEC\x83", "558BEC\n83\n"},
    {"bin", {}, "\x55\x0A\x0D\xFF", "\x55\x0A\x0D\xFF"},
};

class WriterTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(WriterTextTest, WritesTheDeclarationWithItsLines)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(write(c.writer, c.options, c.bytes), c.text);
}

// Writes 5000 random bytes in one take, then writes them again in takes of several fixed sizes,
// and expects the same text each time. This shows that a writer's line breaks and its switch to
// strings depend only on the bytes, not on how they arrive. The fixed seed makes the bytes the
// same in every run.
TEST_P(WriterTextTest, GivesTheSameTextForBytesInPiecesOfAnySize)
{
    const TextCase& c = GetParam();
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(5000);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    const WriterOptions options; // the defaults: Java and Kotlin switch to strings past 2048 bytes
    const std::string whole = write(c.writer, options, bytes);
    // Pieces of 1 and 3 split every line. Pieces of 2047 and 4096 leave a short last piece: 5000
    // is 2047 + 2047 + 906, or 4096 + 904.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{2047}, std::size_t{4096}}) {
        SCOPED_TRACE(piece);
        StringSink sink;
        const std::unique_ptr<ByteReceiver> writer = makeByteWriter(c.writer, options, sink);
        // The min keeps the last piece within the bytes. With pieces of 4096, the second take
        // holds 904 bytes.
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            writer->take(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
        writer->finish();
        expectSameText(sink.text, whole);
    }
}

// Names each test by its writer, with '-' turned into '_' (cpp_array). This works only because
// each writer appears once in kTextCases.
INSTANTIATE_TEST_SUITE_P(Writers, WriterTextTest, testing::ValuesIn(kTextCases),
                         test::WriterName());

// The text a writer gives for no bytes at all.
struct EmptyCase {
    const char* writer;
    std::optional<std::string_view> text; // nothing: the language has no empty table
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.writer; }

// C is the only row without an empty table, so it is the only row that expects EmptyTableError.
const EmptyCase kEmptyCases[] = {
    {"c", std::nullopt},
    {"cpp-array", "constexpr std::array<std::uint8_t, 0> data{};\n"},
    {"csharp", "static readonly byte[] data = { };\n"},
    {"java", "static final byte[] data = {};\n"},
    {"kotlin", "val data = byteArrayOf()\n"},
    {"rust", "#[allow(non_upper_case_globals)]\nstatic data: &[u8] = &[];\n"},
    {"go", "var data = []byte{}\n"},
    {"python", "data = bytes([])\n"},
    {"js", "const data = new Uint8Array([]);\n"},
    {"ts", "const data = new Uint8Array([]);\n"},
    {"pascal", "const\n  data: array of Byte = [];\n"},
    {"vbnet", "Dim data As Byte() = {}\n"},
    {"nasm", "data:\ndata_len equ $ - data\n"},
    {"masm", "data LABEL BYTE\ndata_len EQU $ - data\n"},
    {"gas", "data:\n    .set data_len, . - data\n"},
    {"lua", "local data = {}\n"},
    {"cstring", "const char data[] = \"\";\nconst size_t data_len = sizeof data - 1;\n"},
    {"base64", ""},
    {"hex", ""},
    {"bin", ""},
};

class WriterEmptyTest : public testing::TestWithParam<EmptyCase> {};

TEST_P(WriterEmptyTest, WritesTheEmptyTableOrSaysThereIsNone)
{
    const EmptyCase& c = GetParam();
    StringSink sink;
    const std::unique_ptr<ByteReceiver> writer = makeByteWriter(c.writer, {}, sink);
    // An empty span, so the writer gets one take of zero bytes before finish, as a stream of
    // nothing would give it.
    writer->take({});
    // Where the language has no empty table, finish must throw, and the sink must still be empty:
    // the writer may not have sent its head before it knew there were no bytes.
    if (!c.text) {
        EXPECT_THROW(writer->finish(), EmptyTableError);
        EXPECT_EQ(sink.text, "");
        return;
    }
    writer->finish();
    EXPECT_EQ(sink.text, *c.text);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterEmptyTest, testing::ValuesIn(kEmptyCases),
                         test::WriterName());

// Checks the registry and the case tables against each other. Names and captions must each be
// unique, every listed name must make a writer, both case tables must cover exactly the listed
// names, and the order must start with C and C++ std::array and end with Base64.
TEST(ByteWriters, EveryWriterIsInTheTableAndEveryCaseTableCoversEveryWriter)
{
    std::set<std::string_view> names, captions;
    for (const ByteWriterInfo& info : byteWriters()) {
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        EXPECT_TRUE(captions.insert(info.caption).second) << info.caption;
        // The sink and the writer live only for this expression; only whether a writer is made is
        // checked.
        EXPECT_NE(makeByteWriter(info.name, {}, *std::make_unique<StringSink>()), nullptr) << info.name;
    }
    std::set<std::string_view> tested, testedEmpty;
    for (const TextCase& c : kTextCases)
        tested.insert(c.writer);
    for (const EmptyCase& c : kEmptyCases)
        testedEmpty.insert(c.writer);
    // Set equality catches both a writer with no case and a case that names no writer.
    EXPECT_EQ(tested, names);
    EXPECT_EQ(testedEmpty, names);
    EXPECT_EQ(byteWriters().front().caption, "C");
    EXPECT_EQ(byteWriters()[1].caption, "C++ std::array");
    EXPECT_EQ(byteWriters().back().caption, "Base64");
}

// Both the factory and the option check must meet an unknown name: one returns null, and the other
// gives a message that quotes the name.
TEST(ByteWriters, AnUnknownNameHasNoWriter)
{
    StringSink sink;
    EXPECT_EQ(makeByteWriter("cobol", {}, sink), nullptr);
    EXPECT_EQ(checkWriterOptions("cobol", {}), "unknown output 'cobol'");
}

// Options other than the defaults, and the exact text they give; the check must also pass them as
// valid.
struct OptionsCase {
    const char* writer;
    WriterOptions options;
    std::string_view bytes;
    std::string_view text;
};

// Shows the table's name as well, because a writer appears in several rows here.
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.writer << " " << c.options.name; }

// Defaults give upper-case hex with the length symbol. Examples below turn these off: lengthSymbol
// false drops lines such as "const size_t t_len" and "data_len equ".
WriterOptions named(std::string name, HexCase hexCase = HexCase::Upper, ValueBase base = ValueBase::Hex,
                    bool lengthSymbol = true)
{
    WriterOptions options;
    options.name = std::move(name);
    options.hexCase = hexCase;
    options.base = base;
    options.lengthSymbol = lengthSymbol;
    return options;
}

// Other rows show the rules in numbers. Java and Kotlin in decimal write bytes as signed, so 0x80
// is -128 and 0xFF is -1. Lower-case hex Kotlin casts only bytes above 0x7F. The upper-case Rust
// name SHELLCODE drops the allow attribute that the "data" rows carry. Base64 with three bytes a
// line writes four characters a line, so "fooba" ends with "YmE=".
const OptionsCase kOptionsCases[] = {
    {"c", named("payload", HexCase::Lower), "\xAB\x0C",
     "const unsigned char payload[] = {\n    0xab, 0x0c,\n};\nconst size_t payload_len = sizeof payload;\n"},
    {"c", named("t", HexCase::Upper, ValueBase::Decimal, false), std::string_view("\xFF\x00\x07", 3),
     "const unsigned char t[] = {\n    255, 0, 7,\n};\n"},
    {"java", named("t", HexCase::Upper, ValueBase::Decimal), "\x80\x7F\xFF",
     "static final byte[] t = {\n    -128, 127, -1,\n};\n"},
    {"kotlin", named("t", HexCase::Lower), "\x80\x7F", "val t = byteArrayOf(\n    0x80.toByte(), 0x7f\n)\n"},
    {"kotlin", named("t", HexCase::Upper, ValueBase::Decimal), "\x80\x7F", "val t = byteArrayOf(\n    -128, 127\n)\n"},
    {"rust", named("SHELLCODE"), "\x90", "static SHELLCODE: &[u8] = &[\n    0x90,\n];\n"},
    {"pascal", named("t", HexCase::Lower), "\xAB", "const\n  t: array of Byte = [\n    $ab\n  ];\n"},
    {"vbnet", named("t", HexCase::Lower), "\xAB", "Dim t As Byte() = {\n    &Hab\n}\n"},
    {"masm", named("t", HexCase::Lower, ValueBase::Hex, false), "\xAB", "t LABEL BYTE\n    db 0abh\n"},
    {"nasm", named("t", HexCase::Upper, ValueBase::Decimal, false), "\xAB\x01", "t:\n    db 171, 1\n"},
    {"gas", named("t", HexCase::Upper, ValueBase::Hex, false), "\x01", "t:\n    .byte 0x01\n"},
    // An escape never runs into a hex digit that follows it.
    {"cstring", named("s", HexCase::Lower, ValueBase::Hex, false), "\x01" "A\xFF" "f0\x7F" "9g\"\\?",
     "const char s[] =\n    \"\\x01\"\"A\\xff\"\"f0\\x7f\"\"9g\\x22\\x5c\\x3f\";\n"},
    {"cstring", [] {
         // Built in place because named has no escapeAll parameter. With it, even printable bytes
         // become escapes: "A" is \x41 and the blank is \x20.
         WriterOptions o = named("s", HexCase::Lower, ValueBase::Hex, false);
         o.escapeAll = true;
         return o;
     }(), "\x01" "A f", "const char s[] =\n    \"\\x01\\x41\\x20\\x66\";\n"},
    // Base64 test vectors of RFC 4648.
    {"base64", {}, "f", "Zg==\n"},
    {"base64", {}, "fo", "Zm8=\n"},
    {"base64", {}, "foo", "Zm9v\n"},
    {"base64", {}, "foobar", "Zm9vYmFy\n"},
    {"base64", perLine(3), "foobar", "Zm9v\nYmFy\n"},
    {"base64", perLine(3), "fooba", "Zm9v\nYmE=\n"},
    {"hex", {}, "\xAB\x01\xCD\xEF\x10", "AB01CDEF10\n"},
    {"hex", [] {
         // Two bytes a line in lower case: five bytes give the lines ab01, cdef and a short 10.
         WriterOptions o = perLine(2);
         o.hexCase = HexCase::Lower;
         return o;
     }(), "\xAB\x01\xCD\xEF\x10", "ab01\ncdef\n10\n"},
};

class WriterOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(WriterOptionsTest, HonoursNameCaseBaseAndLength)
{
    const OptionsCase& c = GetParam();
    // The check comes first, so every row is also a configuration that the option check accepts,
    // not only one that the writer can be made to write.
    EXPECT_EQ(checkWriterOptions(c.writer, c.options), std::nullopt);
    EXPECT_EQ(write(c.writer, c.options, c.bytes), c.text);
}

// Writers repeat here, so each test is named by its writer and its row's index; the fourth row,
// for example, is kotlin_3.
INSTANTIATE_TEST_SUITE_P(Writers, WriterOptionsTest, testing::ValuesIn(kOptionsCases), test::WriterAndRow());

// Base64 takes 57 bytes a line by default, which give 76 characters. 115 bytes make two full
// lines, with breaks at 76 and 153, and one left-over byte, 'x', that encodes as "eA==".
TEST(ByteWriters, Base64LinesAreSeventySixCharacters)
{
    const std::string text = write("base64", {}, std::string(57 * 2 + 1, 'x'));
    const std::size_t first = text.find('\n');
    EXPECT_EQ(first, 76u);
    EXPECT_EQ(text.find('\n', first + 1), 153u);
    EXPECT_EQ(text.substr(154), "eA==\n");
}

// At 2048 bytes both languages still write a list of values; one byte more switches them to text
// of hex digits. With four bytes a line, 2049 bytes make 512 lines of eight digits and a last line
// of "AB".
TEST(ByteWriters, JavaAndKotlinWritePlainListsUpTo2048BytesAndHexStringsPastThem)
{
    const std::vector<std::uint8_t> limit(2048, 0xAB), past(2049, 0xAB);
    EXPECT_TRUE(write("java", {}, limit).starts_with("static final byte[] data = {\n    (byte) 0xAB,"));
    EXPECT_TRUE(write("kotlin", {}, limit).starts_with("val data = byteArrayOf(\n    0xAB.toByte(),"));

    const std::string java = write("java", perLine(4), past);
    EXPECT_TRUE(java.starts_with("static final byte[] data = java.util.HexFormat.of().parseHex(String.join(\"\",\n"
                                 "    \"ABABABAB\" +\n    \"ABABABAB\" +\n"))
        << java.substr(0, 200);
    EXPECT_TRUE(java.ends_with("    \"AB\"));\n"));

    const std::string kotlin = write("kotlin", perLine(4), past);
    // Kotlin's form is a raw string whose whitespace is filtered out before the digits are read in
    // pairs, so line breaks and indent inside it do not change the bytes.
    EXPECT_TRUE(kotlin.starts_with("val data: ByteArray = arrayOf(\n    \"\"\"\n    ABABABAB\n    ABABABAB\n"));
    EXPECT_TRUE(kotlin.ends_with("\n    AB\n    \"\"\"\n).joinToString(\"\").filter { !it.isWhitespace() }.chunked(2)"
                                 ".map { it.toInt(16).toByte() }.toByteArray()\n"));
}

// Up to 65536 bytes the count is written into the array's type. One byte more writes a plain array
// with a trailing comma and makes the std::array from it with bit_cast.
TEST(ByteWriters, CppArraysCountUpTo64KiBAndAreBitCastPastThem)
{
    const std::vector<std::uint8_t> limit(65536, 0xAB), past(65537, 0xAB);
    EXPECT_TRUE(write("cpp-array", {}, limit).starts_with("constexpr std::array<std::uint8_t, 65536> data{\n    0xAB,"));
    const std::string bitCast = write("cpp-array", {}, past);
    EXPECT_TRUE(bitCast.starts_with("constexpr std::uint8_t data_bytes[] = {\n    0xAB, 0xAB,"));
    EXPECT_TRUE(bitCast.ends_with("\n    0xAB,\n};\nconstexpr auto data = "
                                  "std::bit_cast<std::array<std::uint8_t, sizeof data_bytes>>(data_bytes);\n"));
}

// 40000 bytes at 1000 a line give 40 lines of 2000 digits. 16 lines hold 32000 digits, and a 17th
// would pass 32768, so the lines group 16, 16 and 8.
TEST(ByteWriters, JavaStringsSplitIntoConstantsOfAtMost32768Digits)
{
    const std::vector<std::uint8_t> bytes(40000, 0x11);
    const std::string java = write("java", perLine(1000), bytes);
    // 16 lines of 2000 digits make a constant; 40 lines make three.
    const std::string head = "String.join(\"\",\n";
    // Starts at one because every constant but the last ends with "\",\n", while the last ends
    // with "\"));\n"; each match found therefore adds one more constant.
    std::size_t constants = 1;
    for (std::size_t at = java.find("\",\n", java.find(head) + head.size()); at != std::string::npos;
         at = java.find("\",\n", at + 1))
        ++constants;
    EXPECT_EQ(constants, 3u);
}

// Big tables cross many rooms of the output block and its hand-overs to the
// sink: the text is what a plain line-by-line build of it gives.
TEST(ByteWriters, BigTablesAreTheirLinesBuiltOneByOne)
{
    // 300001 bytes leave a short last line at each width used: 2 bytes at 7 a line, and 1 byte at
    // 300 and at 1000 a line.
    std::mt19937 random(11);
    std::vector<std::uint8_t> bytes(300001);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    const auto hex = [](std::uint8_t value) {
        const char* digits = "0123456789ABCDEF";
        return std::string{digits[value >> 4], digits[value & 0xF]};
    };
    // Cuts the bytes into lines of perLine and builds each line's text with the given function, so
    // each language below only says how one line reads.
    const auto lines = [&](std::size_t perLine, const auto& line) {
        std::vector<std::string> out;
        for (std::size_t at = 0; at < bytes.size(); at += perLine)
            out.push_back(line(std::span(bytes).subspan(at, std::min(perLine, bytes.size() - at))));
        return out;
    };
    const auto join = [](const std::vector<std::string>& parts, std::string_view between) {
        std::string text;
        for (std::size_t i = 0; i < parts.size(); ++i)
            text += (i == 0 ? "" : std::string(between)) + parts[i];
        return text;
    };

    // Each byte gives "0xNN, "; pop_back drops only the last blank, so C lines keep their trailing
    // comma.
    const auto cLine = [&](std::span<const std::uint8_t> line) {
        std::string text = "    ";
        for (const std::uint8_t byte : line)
            text += "0x" + hex(byte) + ", ";
        text.pop_back();
        return text;
    };
    expectSameText(write("c", perLine(7), bytes), "const unsigned char data[] = {\n" + join(lines(7, cLine), "\n") +
                                                      "\n};\nconst size_t data_len = sizeof data;\n");

    // NASM lines drop the whole trailing ", ", since a db line may not end in a comma.
    const auto nasmLine = [&](std::span<const std::uint8_t> line) {
        std::string text = "    db ";
        for (const std::uint8_t byte : line)
            text += "0x" + hex(byte) + ", ";
        text.resize(text.size() - 2);
        return text;
    };
    expectSameText(write("nasm", perLine(300), bytes),
                   "data:\n" + join(lines(300, nasmLine), "\n") + "\ndata_len equ $ - data\n");

    // 2 * 1000 digits a line: 16 lines make a constant.
    std::vector<std::string> javaLines = lines(1000, [&](std::span<const std::uint8_t> line) {
        // Each line is its 2000 digits in quotes; how lines join is decided below.
        std::string text = "    \"";
        for (const std::uint8_t byte : line)
            text += hex(byte);
        return text + "\"";
    });
    std::string java = "static final byte[] data = java.util.HexFormat.of().parseHex(String.join(\"\",\n";
    // The last line closes the call with "));", every 16th line ends a constant with ",", and the
    // others go on with " +". 301 lines make 18 full constants and one of 13 lines.
    for (std::size_t i = 0; i < javaLines.size(); ++i)
        java += javaLines[i] + (i + 1 == javaLines.size() ? "));\n" : (i + 1) % 16 == 0 ? ",\n" : " +\n");
    expectSameText(write("java", perLine(1000), bytes), java);
}

// Options and the message that the check must give for them; nullopt means the options are
// accepted.
struct CheckCase {
    const char* writer;
    WriterOptions options;
    std::optional<std::string> problem;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.writer << " " << c.options.name; }

// Beyond the words, the rows fix the limits. A C name over 255 characters is shown cut to 255 with
// "...", while Pascal (127) and MASM (243) show it whole. Bytes per line run from 1 to 65536 for C
// and Hex, to 16384 for Java, and to 84 for MASM. Base64 needs a multiple of 3 up to 196608, so
// 114 passes and 58 fails.
const CheckCase kCheckCases[] = {
    {"c", named("_start1"), std::nullopt},
    {"c", named("int"), "'int' is a reserved word in C"},
    {"c", named(""), "the name of a C table must not be empty"},
    {"rust", named("9x"), "'9x' is not a valid Rust name: it starts with a digit"},
    {"rust", named("fn"), "'fn' is a reserved word in Rust"},
    {"go", named("a-b"), "'a-b' is not a valid Go name: only ASCII letters, digits and '_' are taken"},
    {"java", named("class"), "'class' is a reserved word in Java"},
    {"kotlin", named("fun"), "'fun' is a reserved word in Kotlin"},
    {"csharp", named("byte"), "'byte' is a reserved word in C#"},
    {"cpp-array", named("constexpr"), "'constexpr' is a reserved word in C++"},
    {"python", named("lambda"), "'lambda' is a reserved word in Python"},
    {"js", named("function"), "'function' is a reserved word in JavaScript"},
    {"ts", named("function"), "'function' is a reserved word in TypeScript"},
    {"pascal", named("BEGIN"), "'BEGIN' is a reserved word in Pascal"},
    {"vbnet", named("dim"), "'dim' is a reserved word in VB.NET"},
    {"nasm", named("EAX"), "'EAX' is a reserved word in NASM"},
    {"masm", named("label"), "'label' is a reserved word in MASM"},
    {"gas", named("rip"), "'rip' is a reserved word in GAS"},
    {"lua", named("end"), "'end' is a reserved word in Lua"},
    {"cstring", named("sizeof"), "'sizeof' is a reserved word in C"},
    // Names that would hide what the table's own text needs.
    {"c", named("size_t"), "'size_t' would hide the size_t that the C table uses"},
    {"cpp-array", named("std"), "'std' would hide the std that the C++ table uses"},
    {"go", named("byte"), "'byte' would hide the byte that the Go table uses"},
    {"js", named("Uint8Array"), "'Uint8Array' would hide the Uint8Array that the JavaScript table uses"},
    {"ts", named("Uint8Array"), "'Uint8Array' would hide the Uint8Array that the TypeScript table uses"},
    // A name outside ASCII is refused and shown; a byte that starts no
    // UTF-8 character, or a control character, is shown as \xNN.
    {"c", named("d\xC3\xA4t\xC3\xA4"),
     "'d\xC3\xA4t\xC3\xA4' is not a valid C name: only ASCII letters, digits and '_' are taken"},
    {"kotlin", named("x\xFF\t"),
     "'x\\xFF\\x09' is not a valid Kotlin name: only ASCII letters, digits and '_' are taken"},
    // '$' is a letter in JavaScript, TypeScript and Java only.
    {"js", named("$data"), std::nullopt},
    {"ts", named("$data"), std::nullopt},
    {"java", named("$data"), std::nullopt},
    {"c", named("$data"), "'$data' is not a valid C name: only ASCII letters, digits and '_' are taken"},
    {"kotlin", named("$data"), "'$data' is not a valid Kotlin name: only ASCII letters, digits and '_' are taken"},
    // NASM's registers, sizes, special words and macros; an instruction's
    // name or a data directive is a label.
    {"nasm", named("xmm0"), "'xmm0' is a reserved word in NASM"},
    {"nasm", named("ST0"), "'ST0' is a reserved word in NASM"},
    {"nasm", named("cr0"), "'cr0' is a reserved word in NASM"},
    {"nasm", named("rel"), "'rel' is a reserved word in NASM"},
    {"nasm", named("wrt"), "'wrt' is a reserved word in NASM"},
    {"nasm", named("tword"), "'tword' is a reserved word in NASM"},
    {"nasm", named("float"), "'float' is a reserved word in NASM"},
    {"nasm", named("__FILE__"),
     "'__FILE__' is reserved in NASM: names that start and end with __ belong to NASM's own macros and tokens"},
    {"nasm", named("mov"), std::nullopt},
    {"nasm", named("db"), std::nullopt},
    {"masm", named("mov"), "'mov' is a reserved word in MASM"},
    {"masm", named("vaddps"), "'vaddps' is a reserved word in MASM"},
    {"masm", named("XMM7"), "'XMM7' is a reserved word in MASM"},
    {"gas", named("zmm31"), "'zmm31' is a reserved word in GAS"},
    {"gas", named("db"), std::nullopt},
    // Kotlin keeps names of underscores alone; VB.NET's _ continues a line.
    {"kotlin", named("_"), "'_' is reserved in Kotlin: names of underscores alone are kept by the language"},
    {"kotlin", named("__"), "'__' is reserved in Kotlin: names of underscores alone are kept by the language"},
    {"kotlin", named("_x"), std::nullopt},
    {"kotlin", named("value"), std::nullopt},
    {"vbnet", named("_"), "'_' is reserved in VB.NET: names of underscores alone are kept by the language"},
    {"vbnet", named("nameof"), "'nameof' is a reserved word in VB.NET"},
    // Global values a script cannot declare again.
    {"js", named("undefined"), "'undefined' has a fixed meaning in JavaScript"},
    {"js", named("NaN"), "'NaN' has a fixed meaning in JavaScript"},
    {"ts", named("Infinity"), "'Infinity' has a fixed meaning in TypeScript"},
    {"js", named("window"), "'window' has a fixed meaning in JavaScript"},
    {"js", named("name"), std::nullopt},
    // A TypeScript script cannot declare again the globals of its default
    // libraries.
    {"ts", named("name"), "'name' has a fixed meaning in TypeScript"},
    {"ts", named("Image"), "'Image' has a fixed meaning in TypeScript"},
    // TypeScript's own keywords are names.
    {"ts", named("number"), std::nullopt},
    {"ts", named("type"), std::nullopt},
    // C and C++ keep __x and _X for the compiler; _x is a name.
    {"c", named("__LINE__"), "'__LINE__' is reserved in C: names that start with __, or with _ and a capital letter, "
                             "belong to the compiler and its library"},
    {"cpp-array", named("_Data"), "'_Data' is reserved in C++: names that start with __, or with _ and a capital "
                                  "letter, belong to the compiler and its library"},
    {"cstring", named("_x"), std::nullopt},
    {"c", named("main"), "'main' has a fixed meaning in C"},
    {"c", named("typeof"), "'typeof' is a reserved word in C"},
    {"go", named("init"), "'init' has a fixed meaning in Go"},
    {"python", named("__debug__"), "'__debug__' has a fixed meaning in Python"},
    {"python", named("match"), std::nullopt},
    {"lua", named("_ENV"), "'_ENV' has a fixed meaning in Lua"},
    {"rust", named("gen"), "'gen' is a reserved word in Rust"},
    {"csharp", named("__arglist"), "'__arglist' is a reserved word in C#"},
    {"java", named("_"), "'_' is a reserved word in Java"},
    {"java", named("java"), "'java' would hide the java that the Java table uses"},
    {"python", named("bytes"), "'bytes' would hide the bytes that the Python table uses"},
    {"pascal", named("BYTE"), "'BYTE' would hide the Byte that the Pascal table uses"},
    // Free Pascal's Delphi mode takes self as a name; operator is reserved in
    // its own modes.
    {"pascal", named("Self"), std::nullopt},
    {"pascal", named("operator"), "'operator' is a reserved word in Pascal"},
    // A long name is shown up to 255 characters.
    {"c", named(std::string(256, 'a')),
     "'" + std::string(255, 'a') + "...' is longer than 255 characters, the longest a C table's name may be"},
    {"c", named(std::string(255, 'a')), std::nullopt},
    {"pascal", named(std::string(127, 'a')), std::nullopt},
    {"pascal", named(std::string(128, 'a')),
     "'" + std::string(128, 'a') + "' is longer than 127 characters, the longest a Pascal table's name may be"},
    {"masm", named(std::string(244, 'a')),
     "'" + std::string(244, 'a') + "' is longer than 243 characters, the longest a MASM table's name may be"},
    {"c", perLine(0), "bytes per line for C must be 1 to 65536"},
    {"hex", perLine(0), "bytes per line for Hex must be 1 to 65536"},
    {"lua", perLine(65536), std::nullopt},
    {"java", perLine(16385), "bytes per line for Java must be 1 to 16384"},
    {"kotlin", perLine(16384), std::nullopt},
    {"masm", perLine(84), std::nullopt},
    {"masm", perLine(85), "bytes per line for MASM must be 1 to 84"},
    {"base64", perLine(57 * 2), std::nullopt},
    {"base64", perLine(58),
     "bytes per line for Base64 must be a multiple of 3 (a line of 4 characters for each 3 bytes), from 3 to 196608"},
};

class WriterCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(WriterCheckTest, SaysWhyOptionsDoNotSuitTheLanguage)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(checkWriterOptions(c.writer, c.options), c.problem);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterCheckTest, testing::ValuesIn(kCheckCases), test::WriterAndRow());

// A writer that checks its table's name has a list of words, and meets each
// as the list says: a reserved or fixed word is refused with the word in the
// message (in any case where case does not count), a taken one is a name.
TEST(ReservedWords, EveryWriterMeetsItsListedWordsAsTheListSays)
{
    // The transparent comparison lets contains take a writer's string_view name without making a
    // string.
    std::set<std::string, std::less<>> lists;
    for (const auto& [list, words] : parseReservedWords(kReservedWordsText))
        lists.insert(list);
    for (const ByteWriterInfo& info : byteWriters()) {
        // Any writer that accepts "9x", a name starting with a digit, is taken to check no names,
        // and is skipped.
        if (!checkWriterOptions(info.name, named("9x")))
            continue;
        // Every writer that checks names must have a list under its own name; ASSERT ends the test
        // here instead of going on to look the list up.
        ASSERT_TRUE(lists.contains(info.name)) << info.name;
        const ReservedWords& words = reservedWords(info.name);
        // Reserved and fixed words are both refused, and each message must quote the word. The
        // list must not be empty, or the writer would check nothing.
        std::vector<std::string> refused = words.reserved;
        refused.insert(refused.end(), words.fixed.begin(), words.fixed.end());
        EXPECT_FALSE(refused.empty()) << info.name;
        for (const std::string& word : refused) {
            const std::optional<std::string> problem = checkWriterOptions(info.name, named(word));
            ASSERT_TRUE(problem) << info.name << " " << word;
            EXPECT_NE(problem->find("'" + word + "'"), std::string::npos) << *problem;
        }
        // Taken words are listed so that they stay accepted, like mov for NASM.
        for (const std::string& word : words.taken)
            EXPECT_EQ(checkWriterOptions(info.name, named(word)), std::nullopt) << info.name << " " << word;
    }
}

// Shows the list syntax: # starts a comment even after words, CRLF and tabs count as blanks,
// b{2-4}c stands for b2c, b3c and b4c, and "like base" gives the second list the first one's
// reserved and fixed words before its own.
TEST(ReservedWords, ListsTakeInOthersAndRangesAndSayWhichLineIsWrong)
{
    const auto lists = parseReservedWords("# a comment\n[base]\nreserved a b{2-4}c # after\r\n"
                                          "fixed f\n\n[more]\nlike base\ntaken\tt1   t2\n");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[1].first, "more");
    EXPECT_EQ(lists[1].second.reserved, (std::vector<std::string>{"a", "b2c", "b3c", "b4c"}));
    EXPECT_EQ(lists[1].second.fixed, std::vector<std::string>{"f"});
    EXPECT_EQ(lists[1].second.taken, (std::vector<std::string>{"t1", "t2"}));
    // Returns the message of the invalid_argument that parsing throws, or "no error" when it
    // parses, so a wrong success shows plainly in the comparison.
    const auto problem = [](std::string_view text) {
        try {
            parseReservedWords(text);
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(problem("reserved a\n"), "reserved words, line 1: words before the first [list]");
    EXPECT_EQ(problem("[a]\nlike b\n"), "reserved words, line 2: no list b before this one");
    EXPECT_EQ(problem("[a]\n\nkeep x\n"), "reserved words, line 3: not reserved, fixed, taken or like: keep");
    EXPECT_EQ(problem("[a]\nreserved x{1-}\n"), "reserved words, line 2: not a range: x{1-}");
}

TEST(ByteWriters, BinWritesTheBytesThemselves)
{
    // All 256 byte values, including 0x0A and 0x0D, must come out unchanged, with no line ending
    // added or turned.
    std::vector<std::uint8_t> bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    const std::string out = write("bin", {}, bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end()), bytes);
}

TEST(ByteWriters, HexReadsBackToTheSameBytes)
{
    std::vector<std::uint8_t> bytes(1000);
    // 37 is odd, so every run of 256 indices gives every byte value; for example, i = 0 gives 11,
    // and i = 7 gives 270 mod 256 = 14.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // Names the format rather than letting the reader detect it, so the round trip tests only the
    // hex reading.
    ReadOptions hex;
    hex.from = "hex";
    ByteCollector out;
    readDump(write("hex", {}, bytes), hex, out);
    EXPECT_EQ(out.bytes, bytes);
}

// The tables from decoded bytes are the tables of a Trivo dump of those
// bytes, eight to a line, in upper-case pairs.
TEST(TrivoTableWriter, WritesWhatATrivoDumpOfTheBytesGives)
{
    // Ten bytes, so the dump has a full line of eight and a short line of two at address 8.
    const std::vector<std::uint8_t> bytes = {0x55, 0x8b, 0xec, 0x83, 0xc4, 0xf0, 0xb8, 0x00, 0x6a, 0x00};
    const std::string dump = "00000000  55 8B EC 83 C4 F0 B8 00\n00000008  6A 00\n";
    for (const TableKind kind : {TableKind::Asm, TableKind::Cpp, TableKind::Delphi, TableKind::Vb}) {
        StringSink sink;
        const std::unique_ptr<ByteReceiver> writer = makeTrivoTableWriter(kind, sink);
        // Splits the take inside the first line, so a table's text must not depend on where takes
        // end.
        writer->take(std::span(bytes).first(3));
        writer->take(std::span(bytes).subspan(3));
        writer->finish();
        // The cast lets a failure show which table kind it came from.
        EXPECT_EQ(sink.text, convertText(kind, dump)) << static_cast<int>(kind);
    }
}

// The C++ table holds its bytes until their count is known: past its
// limit it stops with a message that names the outputs that stream; the
// other tables hold nothing and have no limit.
TEST(TrivoTables, TheCppTableHoldsAtMostItsLimit)
{
    // With a limit of 16, ten bytes and then six fill the table exactly; the seventeenth byte must
    // throw, and the message must give the limit and name the writers that take any size.
    const std::vector<std::uint8_t> bytes(10, 0x41);
    StringSink sink;
    const std::unique_ptr<ByteReceiver> cpp = makeTrivoTableWriter(TableKind::Cpp, sink, 16);
    cpp->take(bytes);
    cpp->take(std::span(bytes).first(6));
    try {
        cpp->take(std::span(bytes).first(1));
        FAIL() << "took more than its limit";
    } catch (const TableLimitError& error) {
        EXPECT_STREQ(error.what(), "the C++ table holds its bytes until it has their count, and takes at most 16 of "
                                   "them; --to c or --to cpp-array writes any size");
    }
    // The other kinds take 30 bytes under the same limit of 16 without throwing, since they hold
    // nothing back.
    for (const TableKind kind : {TableKind::Asm, TableKind::Delphi, TableKind::Vb}) {
        StringSink other;
        const std::unique_ptr<ByteReceiver> table = makeTrivoTableWriter(kind, other, 16);
        for (int i = 0; i < 3; ++i)
            EXPECT_NO_THROW(table->take(bytes));
    }
}

} // namespace
