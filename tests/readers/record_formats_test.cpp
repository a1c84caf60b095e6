// Base64, Intel HEX and Motorola S-records: each read named and found by the
// detector, every length, checksum and padding checked, holes through the gap
// rule, and what our own Base64 writer writes read back.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversion/readers/dump_reading.h"
#include "conversion/streaming/stream_converter.h"
#include "conversion/writers/byte_writers.h"
#include "tests/common/test_names.h"
#include "tests/common/reading_checks.h"

using namespace hexquill;

namespace {

// Gives the low byte of value as two upper-case hex digits, because the shift is masked to 4 bits;
// for example 0xF2 gives "F2", and 0x1F2 also gives "F2".
std::string hexByte(unsigned value)
{
    // The table is upper case, so every record the helpers build is upper case; the lower-case
    // Intel HEX case in kCases is written out by hand.
    constexpr char digits[] = "0123456789ABCDEF";
    return {digits[value >> 4 & 0xF], digits[value & 0xF]};
}

// An Intel HEX record with its length and checksum; checksum, when given,
// replaces the right one.
std::string ihex(unsigned type, unsigned offset, std::vector<std::uint8_t> data = {},
                 std::optional<unsigned> checksum = std::nullopt)
{
    // The record bytes come in Intel HEX order: the count of data bytes, then the offset's high
    // and low bytes, then the type; the casts drop everything above 16 bits of offset and above 8
    // bits of count.
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(offset >> 8),
                                       static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    // The sum covers every byte before the checksum, and each byte is also written as two hex
    // digits after the ':'.
    unsigned sum = 0;
    std::string text = ":";
    for (const std::uint8_t byte : bytes) {
        sum += byte;
        text += hexByte(byte);
    }
    // The checksum is the two's complement of the sum modulo 256, and the outer % 0x100 turns
    // 0x100 into 0. For example, ihex(0, 1, {2}) sums 01+00+01+00+02 = 4 and gets FC, which is the
    // value the bad-checksum case expects; kEof sums to 1 and gets FF.
    return text + hexByte(checksum.value_or((0x100 - sum % 0x100) % 0x100)) + "\n";
}

// An S-record of the type's address width, with its count and checksum.
std::string srec(unsigned type, std::uint64_t address, std::vector<std::uint8_t> data = {},
                 std::optional<unsigned> checksum = std::nullopt)
{
    // The width of the address in bytes, indexed by the digit after 'S' for types 0 to 9. The
    // entry for type 4 is 0, and the S4 case is written by hand. S5 and S6 take 2 and 3 bytes for
    // their counts.
    constexpr unsigned kAddressBytes[] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};
    const unsigned width = kAddressBytes[type];
    // The count byte covers the address, the data and the checksum byte. For example, srec(1, 0,
    // {1}) gets 2 + 1 + 1 = 4.
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(width + data.size() + 1)};
    // Writes the address big-endian, with i running from width - 1 down to 0.
    for (unsigned i = width; i-- > 0;)
        bytes.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    // The type digit follows the 'S'. Only the digits 0 to 9 fit here.
    std::string text = {'S', static_cast<char>('0' + type)};
    for (const std::uint8_t byte : bytes) {
        sum += byte;
        text += hexByte(byte);
    }
    // The checksum is the ones' complement of the sum's low byte. For example, srec(1, 1, {2})
    // sums 04+00+01+02 = 7 and gets F8, which the bad-checksum case expects.
    return text + hexByte(checksum.value_or(~sum & 0xFF)) + "\n";
}

// The end-of-file record ":00000001FF", appended to most Intel HEX cases so that their reading
// ends properly.
const std::string kEof = ihex(1, 0);

// One reading of text with the reader named by from. A case with an error expects that message and
// line; a case without one expects bytes and, when given, the summary's format and first address.
struct RecordCase {
    std::string name;
    std::string from;
    std::string text;
    std::vector<std::uint8_t> bytes = {};
    std::string format = {};                  // the summary's format, when given
    std::optional<std::uint64_t> first = {};  // the summary's first address, when given
    std::string error = {};                   // part of the message, when the reading stops
    std::uint64_t errorLine = 0;
    // Stop is the default, so a hole stops the reading unless a case asks for Fill or Join.
    GapRule gaps = GapRule::Stop;
};

// Names the case in gtest's messages instead of printing every field.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Each case is read once, with from as given. Cases with from "auto" test the detector, and the
// others test the reader named.
const std::vector<RecordCase> kCases = {
    // Base64: our own writer's and openssl's single line ending in '=' read as 0 bytes before.
    {"base64_padded_line_in_auto", "auto", "SGVsbG8sIHdvcmxkIQ==\n",
     {'H', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "Base64"},
    {"base64_one_pad_crlf_lines", "auto", "SGVs\r\nbG8=\r\n", {'H', 'e', 'l', 'l', 'o'}, "Base64"},
    {"base64_groups_across_lines", "base64", "SG\nVsbG\n8=\n\n", {'H', 'e', 'l', 'l', 'o'}, "Base64"},
    {"base64_unpadded_whole_groups", "base64", "QUJD\n", {'A', 'B', 'C'}},
    {"base64_invalid_character", "base64", "QUJD\nQU*D\n", {}, "", {}, "not Base64: '*' at column 3", 2},
    {"base64_url_alphabet", "base64", "QU-_\n", {}, "", {}, "URL alphabet", 1},
    {"base64_cut_short", "base64", "QUJD\nQUJ\n", {}, "", {}, "ends inside a group", 2},
    {"base64_word_auto", "auto", "QUJDQUJ\n", {}, "", {}, "no dump format known here reads this text", 1},
    {"base64_cut_short_auto", "auto", std::string(64, 'Q') + "\nQUJ\n", {}, "", {}, "ends inside a group", 2},
    {"base64_misplaced_padding", "base64", "Q===\n", {}, "", {}, "misplaced '='", 1},
    {"base64_text_after_padding", "base64", "QQ==\nQUJD\n", {}, "", {}, "after the '=' padding", 2},
    {"base64_unused_bits_set", "base64", "QR==\n", {}, "", {}, "bad Base64 padding", 1},
    {"base64_inner_blank", "base64", "QU JD\n", {}, "", {}, "not Base64: ' '", 1},
    // Hex digits alone are hex, as our --to hex and xxd -p write them; Base64
    // is read in auto only where the text is not hex, or named.
    {"upper_hex_digits_are_hex", "auto", "DEADBEEF\n", {0xde, 0xad, 0xbe, 0xef}, "hex"},
    {"short_lower_hex_digits_are_hex", "auto", "deadbeef\n", {0xde, 0xad, 0xbe, 0xef}, "hex"},
    // Hex digits then "//" read as hex with a comment as well as Base64.
    {"base64_or_commented_hex", "auto", "AAAAAAAAAf//\n", {}, "", {}, "ambiguous", 1},
    {"hex_digits_named_as_base64", "base64", "DEADBEEF\n", {0x0c, 0x40, 0x03, 0x04, 0x41, 0x05}, "Base64"},
    {"long_lower_hex_digits_are_hex", "auto", "00112233445566778899aabbccddeeff\n",
     {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}, "hex"},
    {"damaged_hex_digits_are_not_base64", "auto", "00112233445566778899aabbccddeeff\n00112233445566778899aabbccddeezz\n",
     {}, "", {}, "the whole text reads as Base64", 2},
    // Our --to hex of three zero bytes: read as od's length line alone, of no bytes, before.
    {"length_line_or_hex_is_ambiguous", "auto", "000000\n", {}, "", {}, "ambiguous", 1},
    // Our --to hex --per-line 4 of four zero bytes first: stopped as a hexdump length line before.
    {"hex_lines_after_zeros", "auto", "00000000\nFBFBFEBA\n68\n", {0, 0, 0, 0, 0xfb, 0xfb, 0xfe, 0xba, 0x68}, "hex"},
    {"hex_digits_as_base64_named", "base64", "DEADBEEF\n", {0x0c, 0x40, 0x03, 0x04, 0x41, 0x05}},

    // Intel HEX: read as plain hex before, its length, address, type and checksum becoming bytes.
    {"ihex_in_auto", "auto", ihex(0, 0x100, {1, 2, 3, 4}) + ihex(0, 0x104, {5}) + kEof, {1, 2, 3, 4, 5}, "Intel HEX",
     0x100},
    {"ihex_lower_case_blank_lines_crlf", "auto", "\r\n:0400000001020304f2\r\n\r\n:00000001ff\r\n\r\n", {1, 2, 3, 4},
     "Intel HEX"},
    {"ihex_extended_linear_address", "ihex",
     ihex(4, 0, {0x08, 0x00}) + ihex(0, 0xFFFE, {1, 2}) + ihex(4, 0, {0x08, 0x01}) + ihex(0, 0, {3}) + kEof,
     {1, 2, 3}, "Intel HEX", 0x0800FFFE},
    {"ihex_extended_segment_address", "ihex", ihex(2, 0, {0x12, 0x34}) + ihex(0, 0x10, {9}) + kEof, {9}, "", 0x12350},
    {"ihex_start_linear_address", "ihex", ihex(0, 0, {7}) + ihex(5, 0, {0x08, 0x00, 0x01, 0x23}) + kEof, {7},
     "Intel HEX, start address 08000123"},
    {"ihex_start_segment_address", "ihex", ihex(3, 0, {0x12, 0x34, 0x56, 0x78}) + ihex(0, 0, {7}) + kEof, {7},
     "Intel HEX, start address 1234:5678"},
    {"ihex_empty", "auto", kEof, {}, "Intel HEX"},
    {"ihex_bad_checksum", "auto", ihex(0, 0, {1}) + ihex(0, 1, {2}, 0x12) + kEof, {}, "", {},
     "Intel HEX checksum: expected FC, found 12", 2},
    {"ihex_length_byte_wrong", "ihex", ":0500000001020304F1\n" + kEof, {}, "", {}, "length byte says 5", 1},
    {"ihex_record_cut_short", "auto", ihex(0, 0, {1, 2}) + ":0200020003\n" + kEof, {}, "", {}, "length byte says 2", 2},
    {"ihex_odd_digits", "ihex", ":0100000001FE0\n", {}, "", {}, "odd count of hex digits", 1},
    {"ihex_hole_stops", "auto", ihex(0, 0, {1}) + ihex(0, 3, {2}) + kEof, {}, "", {}, "gap: expected address 00000001",
     2},
    {"ihex_hole_filled", "ihex", ihex(0, 0, {1}) + ihex(0, 3, {2}) + kEof, {1, 0, 0, 2}, "", {}, "", 0, GapRule::Fill},
    {"ihex_hole_joined", "ihex", ihex(0, 0, {1}) + ihex(0, 3, {2}) + kEof, {1, 2}, "", {}, "", 0, GapRule::Join},
    {"ihex_backwards", "ihex", ihex(0, 4, {1}) + ihex(0, 0, {2}) + kEof, {}, "", {}, "address goes backwards", 2},
    {"ihex_overlap", "ihex", ihex(0, 0, {1, 2, 3}) + ihex(0, 1, {2}) + kEof, {}, "", {}, "overlap", 2},
    {"ihex_after_eof", "ihex", kEof + ihex(0, 0, {1}), {}, "", {}, "after the end-of-file record of line 1", 2},
    {"ihex_no_eof", "ihex", ihex(0, 0, {1}) + "\n", {}, "", {}, "no Intel HEX end-of-file record", 2},
    {"ihex_unknown_type", "ihex", ihex(6, 0) + kEof, {}, "", {}, "unknown type 06", 1},
    {"ihex_eof_with_data", "ihex", ihex(1, 0, {1}), {}, "", {}, "end-of-file record of 1 data bytes", 1},
    {"ihex_past_segment_end", "ihex", ihex(2, 0, {0x10, 0}) + ihex(0, 0xFFFF, {1, 2}) + kEof, {}, "", {},
     "past the end of its 64 KiB", 2},
    {"ihex_linear_runs_on", "ihex", ihex(0, 0xFFFF, {1, 2}) + ihex(4, 0, {0, 1}) + ihex(0, 0x0001, {3}) + kEof, {1, 2, 3}, "", 0xFFFF},
    {"ihex_foreign_line", "ihex", ihex(0, 0, {1}) + "0400000001020304F2\n", {}, "", {}, "not an Intel HEX record", 2},

    // Motorola S-records.
    {"srec_in_auto", "auto", srec(0, 0, {'h', 'd', 'r'}) + srec(1, 0x1000, {1, 2}) + srec(1, 0x1002, {3}) +
                                  srec(5, 2) + srec(9, 0x1000),
     {1, 2, 3}, "Motorola S-record, start address 1000", 0x1000},
    {"srec_24_and_32_bit_addresses", "srec", srec(2, 0x123456, {1}) + srec(8, 0),
     {1}, "Motorola S-record, start address 000000", 0x123456},
    {"srec_32_bit", "auto", srec(3, 0x80000000, {1, 2}) + srec(3, 0x80000002, {3}) + srec(7, 0x80000000), {1, 2, 3},
     "Motorola S-record, start address 80000000", 0x80000000},
    {"srec_s6_count", "srec", srec(1, 0, {1}) + srec(6, 1) + srec(9, 0), {1}},
    {"srec_wrong_count", "srec", srec(1, 0, {1}) + srec(1, 1, {2}) + srec(5, 3) + srec(9, 0), {}, "", {},
     "S5 record counts 3 data records, the text before it holds 2", 3},
    {"srec_bad_checksum", "auto", srec(1, 0, {1}) + srec(1, 1, {2}, 0) + srec(9, 0), {}, "", {},
     "S-record checksum: expected F8, found 00", 2},
    {"srec_cut_short", "auto", srec(1, 0, {1, 2, 3}) + "S1060003040506\n" + srec(9, 0), {}, "", {},
     "count byte says 6", 2},
    {"srec_hole_stops", "srec", srec(1, 0, {1}) + srec(1, 2, {2}) + srec(9, 0), {}, "", {}, "gap", 2},
    {"srec_hole_filled", "srec", srec(1, 0, {1}) + srec(1, 2, {2}) + srec(9, 0), {1, 0, 2}, "", {}, "", 0,
     GapRule::Fill},
    {"srec_s4_reserved", "srec", "S4030000FC\n", {}, "", {}, "reserved", 1},
    {"srec_after_end", "srec", srec(9, 0) + srec(1, 0, {1}), {}, "", {}, "after the S-record that ends", 2},
    {"srec_without_end_as_srec_cat_writes", "auto", srec(0, 0) + srec(1, 0, {1}) + srec(5, 1), {1}, "Motorola S-record"},
    {"srec_not_a_record", "srec", srec(1, 0, {1}) + "X1040000010A\n", {}, "", {}, "not a Motorola S-record", 2},
};

class RecordCaseTest : public testing::TestWithParam<RecordCase> {};

// Builds the options once from the case, then either expects a DumpError or checks the bytes and
// the summary.
TEST_P(RecordCaseTest, GivesTheBytesOrStopsAtTheLine)
{
    const RecordCase& c = GetParam();
    ReadOptions options;
    options.from = c.from;
    options.gaps = c.gaps;
    ByteCollector out;
    if (!c.error.empty()) {
        // readDump must throw a DumpError. Its message must contain c.error, and its line must be
        // c.errorLine.
        try {
            readDump(c.text, options, out);
            // This is reached only when readDump returned. The failure is recorded and the return
            // below ends the test.
            ADD_FAILURE() << "read without an error";
        } catch (const DumpError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
            EXPECT_EQ(error.line(), c.errorLine) << error.what();
        }
        return;
    }
    // Success path: the bytes must match exactly. The format and the first address are compared
    // only when the case gives them.
    const DumpSummary summary = readDump(c.text, options, out);
    EXPECT_EQ(out.bytes, c.bytes);
    if (!c.format.empty()) {
        EXPECT_EQ(summary.format, c.format);
    }
    if (c.first) {
        EXPECT_EQ(summary.firstAddress, c.first);
    }
    // The text is read again in pieces through the shared check, which must give the same bytes as
    // the whole reading.
    test::expectSameInPieces(c.text, options, out.bytes, 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordCaseTest, testing::ValuesIn(kCases),
                         hexquill::test::CaseName());

TEST(RecordFormats, NamedForFrom)
{
    // Each of the three record formats must be listed among the reader names that from accepts.
    const auto names = dumpFormatNames();
    for (const std::string_view name : {"base64", "ihex", "srec"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// Whatever our Base64 writer writes, at every line length and with CR LF line
// ends, reads back to the same bytes, found by the detector.
TEST(RecordFormats, OwnBase64ReadsBackInAuto)
{
    // The fixed seed makes the random bytes the same on every run.
    std::mt19937 random(7);
    // Sizes 0 to 4 cover empty input and each remainder of a division by 3, which decides the '='
    // padding. 56, 57 and 58 lie around 57, the bytes a line the failure message reports when no
    // line length is given. 1000 and 70000 take many lines.
    for (const std::size_t size : {0, 1, 2, 3, 4, 56, 57, 58, 1000, 70000}) {
        std::vector<std::uint8_t> bytes(size);
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        // No line length, then 48, 3 and 196608, which is 3 × 65536. Each given value is a
        // multiple of 3.
        for (const std::optional<std::size_t> perLine : {std::optional<std::size_t>{}, std::optional<std::size_t>{48},
                                                         std::optional<std::size_t>{3}, std::optional<std::size_t>{196608}}) {
            WriterOptions writerOptions;
            writerOptions.perLine = perLine;
            StringSink sink;
            // The writer is looked up by name. ASSERT_NE stops the test if there is none, so it is
            // never dereferenced as null.
            const std::unique_ptr<ByteReceiver> writer = makeByteWriter("base64", writerOptions, sink);
            ASSERT_NE(writer, nullptr);
            writer->take(bytes);
            // finish is called after take and before the sink's text is read.
            writer->finish();
            // The copy replaces each '\n' with "\r\n" and keeps every other character, so both
            // kinds of line end are read.
            std::string crlf;
            for (const char c : sink.text)
                crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            for (const std::string& text : {sink.text, crlf}) {
                ByteCollector out;
                // Default ReadOptions, which this test relies on to detect the format.
                const DumpSummary summary = readDump(text, ReadOptions{}, out);
                EXPECT_EQ(out.bytes, bytes) << size << " bytes, " << perLine.value_or(57) << " a line";
                // Nothing but the bytes is checked for empty input; its format is not.
                if (size != 0) {
                    EXPECT_EQ(summary.format, "Base64");
                }
            }
        }
    }
}

// One line of Base64 longer than lines are held (base64 -w0 of a large file)
// is read in pieces, named and found by the detector.
TEST(RecordFormats, OneLongBase64Line)
{
    // One million bytes give 333334 Base64 groups, which is 1,333,336 characters on one line once
    // the line ends are removed.
    std::vector<std::uint8_t> bytes(1'000'000);
    std::mt19937 random(3);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    StringSink sink;
    const std::unique_ptr<ByteReceiver> writer = makeByteWriter("base64", {}, sink);
    writer->take(bytes);
    writer->finish();
    std::string line = sink.text;
    // Removing every '\n' joins the writer's lines into one, as base64 -w0 writes it.
    std::erase(line, '\n');
    for (const std::string from : {"auto", "base64"})
        for (const std::size_t chunk : {std::size_t{100'000}, line.size()}) {
            ReadOptions options;
            options.from = from;
            ByteCollector out;
            // The reader is fed piece by piece, and finish gives the summary after the last piece.
            DumpReader reader(options, out);
            // With chunks of 100000, there are 14 feeds; substr clips the last one to 33,336
            // characters.
            for (std::size_t at = 0; at < line.size(); at += chunk)
                reader.feed(std::string_view(line).substr(at, chunk));
            EXPECT_EQ(reader.finish().format, "Base64") << from << ", chunks of " << chunk;
            EXPECT_EQ(out.bytes, bytes) << from << ", chunks of " << chunk;
        }
}

} // namespace
