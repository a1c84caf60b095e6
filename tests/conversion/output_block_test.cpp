#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conversion/streaming/output_block.h"

using namespace hexquill;

namespace {

struct RecordingSink : ByteSink {
    std::vector<std::string> writes;
    void write(std::string_view bytes) override { writes.emplace_back(bytes); }
};

void put(OutputBlock& block, std::string_view text)
{
    char* at = block.room(text.size());
    std::memcpy(at, text.data(), text.size());
    block.advanceTo(at + text.size());
}

TEST(OutputBlock, HandsOnABlockBeforeItOutgrowsItsSize)
{
    RecordingSink sink;
    OutputBlock block(sink, 8);
    put(block, "abcde");
    put(block, "fgh");
    EXPECT_TRUE(sink.writes.empty());
    put(block, "ij");
    block.write("kl");
    block.flush();
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"abcdefgh", "ijkl"}));
}

// A piece larger than a block goes to the sink whole, after what the block
// held and before what comes next.
TEST(OutputBlock, OversizedWriteGoesThroughWholeAndInOrder)
{
    RecordingSink sink;
    OutputBlock block(sink, 8);
    block.write("head");
    const std::string big(20, 'B');
    block.write(big);
    block.write("tail");
    block.flush();
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"head", big, "tail"}));
}

// A writer may ask for the full slack even from a block smaller than it, and
// the store grows from its small start to the block size without losing bytes.
TEST(OutputBlock, GivesTheSlackAndKeepsBytesWhileItGrows)
{
    RecordingSink sink;
    const std::size_t blockSize = 64 * OutputBlock::kSlack;
    OutputBlock block(sink, blockSize);
    std::string expected;
    for (int i = 0; expected.size() < blockSize; ++i) {
        const std::string piece = std::to_string(i) + ",";
        put(block, piece);
        expected += piece;
    }
    block.flush();
    std::string received;
    for (const std::string& write : sink.writes) {
        EXPECT_LE(write.size(), blockSize);
        received += write;
    }
    EXPECT_EQ(received, expected);

    OutputBlock tiny(sink, 4);
    char* at = tiny.room(OutputBlock::kSlack);
    std::memset(at, 'x', OutputBlock::kSlack);
    tiny.advanceTo(at + OutputBlock::kSlack);
    EXPECT_EQ(tiny.size(), OutputBlock::kSlack);
}

TEST(OutputBlock, TruncateDropsWhatWasWrittenAfterAPoint)
{
    RecordingSink sink;
    OutputBlock block(sink);
    put(block, "db ");
    const std::size_t lineStart = block.size();
    put(block, "0h");
    block.truncate(lineStart);
    block.flush();
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"db "}));
}

} // namespace
