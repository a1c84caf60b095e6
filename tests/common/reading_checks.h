#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/readers/dump_reading.h"

// Helpers of the readers' tests: bytes written as hex, and a text fed in
// pieces, as a file or a pipe gives it.
namespace hexquill::test {

// "41 42" -> the bytes 0x41 0x42; blanks are passed over.
inline std::vector<std::uint8_t> bytesOfHex(std::string_view hex)
{
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (const char c : hex)
        if (c != ' ')
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The bytes as "41 42", for a readable failure.
inline std::string hexOf(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += text.empty() ? "" : " ";
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// Feeds the text to a reader or converter in pieces of the given size.
template <class Fed>
void feedInPieces(Fed& fed, std::string_view text, std::size_t size)
{
    for (std::size_t at = 0; at < text.size(); at += size)
        fed.feed(text.substr(at, size));
}

// The bytes the reader gives of the text fed in pieces of the given size.
inline std::vector<std::uint8_t> readInPieces(std::string_view text, const ReadOptions& options, std::size_t size)
{
    ByteCollector out;
    DumpReader reader(options, out);
    feedInPieces(reader, text, size);
    reader.finish();
    return out.bytes;
}

// The text in pieces of every size up to the largest reads as it does whole.
inline void expectSameInPieces(std::string_view text, const ReadOptions& options,
                               const std::vector<std::uint8_t>& whole, std::size_t largest)
{
    for (std::size_t size = 1; size <= largest; ++size)
        EXPECT_EQ(readInPieces(text, options, size), whole) << "pieces of " << size;
}

// Where a reading stops: the error, and the bytes read before it.
struct ReadingStop {
    std::optional<DumpError> error;
    std::vector<std::uint8_t> bytes;
};

// Reads the text whole (piece 0) or fed in pieces of that size, expecting it
// to stop: a failure where it reads to the end.
inline ReadingStop readToTheStop(std::string_view text, const ReadOptions& options, std::size_t piece = 0)
{
    ReadingStop stop;
    ByteCollector out;
    try {
        if (piece == 0) {
            readDump(text, options, out);
        } else {
            DumpReader reader(options, out);
            feedInPieces(reader, text, piece);
            reader.finish();
        }
        ADD_FAILURE() << "read without an error: " << hexOf(out.bytes);
    } catch (const DumpError& error) {
        stop.error = error;
    }
    stop.bytes = std::move(out.bytes);
    return stop;
}

} // namespace hexquill::test
