/*
 * Checks the byte writers chosen by name, and the table writers. Each writer gets its bytes
 * through take and then finish, and what it wrote into a StringSink is then checked. The check is
 * against the expected text, the bytes themselves, what the hex reader reads back, or the tables
 * convertText makes from a dump. The C++ table's byte limit is also checked against the other
 * tables, which take bytes without a limit.
 */
#include <gtest/gtest.h>

#include "conversion/readers/dump_reading.h"
#include "conversion/streaming/stream_converter.h"
#include "conversion/writers/byte_writers.h"
#include "conversion/writers/trivo_table_writer.h"

using namespace hexquill;

namespace {

// The split is at half the size, rounded down, so 5 bytes go as 2 then 3 and no bytes go as two
// empty pieces. sink.text is read only after finish.
std::string write(std::string_view name, const WriterOptions& options, std::span<const std::uint8_t> bytes)
{
    StringSink sink;
    const std::unique_ptr<ByteReceiver> writer = makeByteWriter(name, options, sink);
    EXPECT_NE(writer, nullptr) << name;
    // In two pieces, so that a line is continued across them.
    writer->take(bytes.first(bytes.size() / 2));
    writer->take(bytes.subspan(bytes.size() / 2));
    writer->finish();
    return sink.text;
}

TEST(ByteWriters, ListBinAndHex)
{
    std::vector<std::string_view> names;
    for (const ByteWriterInfo& info : byteWriters())
        names.push_back(info.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "bin"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "hex"), names.end());
    StringSink sink;
    // An unknown name gives nullptr, not a writer and not an exception.
    EXPECT_EQ(makeByteWriter("nope", {}, sink), nullptr);
}

TEST(ByteWriters, BinWritesTheBytesThemselves)
{
    // Bytes 0 to 255, each once, so every byte value, zero and the line-end byte among them, must
    // come out unchanged.
    std::vector<std::uint8_t> bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    const std::string out = write("bin", {}, bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end()), bytes);
}

TEST(ByteWriters, HexWritesLinesOfTheChosenLengthAndCase)
{
    const std::vector<std::uint8_t> bytes = {0xAB, 0x01, 0xCD, 0xEF, 0x10};
    // With default options the five bytes share one line, in upper case, and that last line still
    // ends in a newline.
    EXPECT_EQ(write("hex", {}, bytes), "AB01CDEF10\n");
    WriterOptions options;
    options.perLine = 2;
    options.hexCase = HexCase::Lower;
    // A perLine of 2 splits the 5 bytes as 2, 2 and 1: ab01, cdef, 10.
    EXPECT_EQ(write("hex", options, bytes), "ab01\ncdef\n10\n");
    // No bytes give no text at all, not a lone line end.
    EXPECT_EQ(write("hex", {}, {}), "");
    options.perLine = 0;
    // checkWriterOptions returns a value for a perLine of 0.
    EXPECT_TRUE(checkWriterOptions("hex", options).has_value());
}

TEST(ByteWriters, HexReadsBackToTheSameBytes)
{
    std::vector<std::uint8_t> bytes(1000);
    // Because 37 is odd, i*37+11 taken mod 256 runs through all 256 values before it repeats; for
    // example, i=7 gives 270, stored as 14.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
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
    const std::vector<std::uint8_t> bytes = {0x55, 0x8b, 0xec, 0x83, 0xc4, 0xf0, 0xb8, 0x00, 0x6a, 0x00};
    const std::string dump = "00000000  55 8B EC 83 C4 F0 B8 00\n00000008  6A 00\n";
    for (const TableKind kind : {TableKind::Asm, TableKind::Cpp, TableKind::Delphi, TableKind::Vb}) {
        StringSink sink;
        const std::unique_ptr<ByteReceiver> writer = makeTrivoTableWriter(kind, sink);
        // Three bytes and then seven, so the first output line of eight bytes is finished by the
        // second piece.
        writer->take(std::span(bytes).first(3));
        writer->take(std::span(bytes).subspan(3));
        writer->finish();
        // The expected text comes from convertText on the same bytes as a dump, so each table kind
        // must match the converter's output.
        EXPECT_EQ(sink.text, convertText(kind, dump)) << static_cast<int>(kind);
    }
}

// The C++ table holds its bytes until their count is known: past its
// limit it stops with a message that names the outputs that stream; the
// other tables hold nothing and have no limit.
TEST(TrivoTables, TheCppTableHoldsAtMostItsLimit)
{
    const std::vector<std::uint8_t> bytes(10, 0x41);
    StringSink sink;
    const std::unique_ptr<ByteReceiver> cpp = makeTrivoTableWriter(TableKind::Cpp, sink, 16);
    // Ten bytes and then six reach the limit of 16 exactly, with no throw; the single byte after
    // them is the 17th and must raise TableLimitError.
    cpp->take(bytes);
    cpp->take(std::span(bytes).first(6));
    try {
        cpp->take(std::span(bytes).first(1));
        FAIL() << "took more than its limit";
    } catch (const TableLimitError& error) {
        EXPECT_STREQ(error.what(), "the C++ table holds its bytes until it has their count, and takes at most 16 of "
                                   "them; --to c or --to cpp-array writes any size");
    }
    for (const TableKind kind : {TableKind::Asm, TableKind::Delphi, TableKind::Vb}) {
        StringSink other;
        // The limit is the same 16, yet three takes of 10 bytes, 30 in all, must go through
        // without a throw.
        const std::unique_ptr<ByteReceiver> table = makeTrivoTableWriter(kind, other, 16);
        for (int i = 0; i < 3; ++i)
            EXPECT_NO_THROW(table->take(bytes));
    }
}

} // namespace
