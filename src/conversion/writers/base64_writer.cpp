#include <algorithm>
#include <cstring>

#include "conversion/streaming/output_block.h"
#include "conversion/writers/language_writers.h"

namespace hexquill {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 57 bytes make a line of 76 characters, the line length of MIME.
constexpr std::size_t kDefaultPerLine = 57;

// The two characters of every 12 bits: a group of three bytes is two look-ups.
struct CharacterPairs {
    CharacterPairs()
    {
        for (std::size_t bits = 0; bits < 4096; ++bits) {
            pairs[bits][0] = kAlphabet[bits >> 6];
            pairs[bits][1] = kAlphabet[bits & 0x3F];
        }
    }
    char pairs[4096][2];
};

const CharacterPairs kPairs;

char* encodeGroup(char* to, std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    const std::uint32_t bits = std::uint32_t{a} << 16 | std::uint32_t{b} << 8 | c;
    std::memcpy(to, kPairs.pairs[bits >> 12], 2);
    std::memcpy(to + 2, kPairs.pairs[bits & 0xFFF], 2);
    return to + 4;
}

// Standard Base64 (RFC 4648) with '=' padding, in lines of perLine bytes,
// each line ended by a line end; no bytes give no text.
class Base64Writer : public ByteReceiver {
public:
    Base64Writer(const WriterOptions& options, ByteSink& out)
        : out_(out), perLine_(std::max<std::size_t>(3, options.perLine.value_or(kDefaultPerLine) / 3 * 3))
    {
    }

    void take(std::span<const std::uint8_t> bytes) override
    {
        // Bytes of a group started by an earlier piece complete it first.
        while (held_ != 0 && !bytes.empty()) {
            group_[held_++] = bytes.front();
            bytes = bytes.subspan(1);
            if (held_ == 3) {
                held_ = 0;
                writeGroups(group_, 3);
            }
        }
        const std::size_t whole = bytes.size() - bytes.size() % 3;
        writeGroups(bytes.data(), whole);
        for (const std::uint8_t byte : bytes.subspan(whole))
            group_[held_++] = byte;
    }

    void finish() override
    {
        if (held_ != 0) {
            breakLineIfFull();
            char* to = out_.room(5);
            const std::uint8_t second = held_ == 2 ? group_[1] : 0;
            encodeGroup(to, group_[0], second, 0);
            to[3] = '=';
            if (held_ == 1)
                to[2] = '=';
            to[4] = '\n';
            out_.advanceTo(to + 5);
        } else if (column_ != 0) {
            out_.write("\n");
        }
        out_.flush();
    }

private:
    void breakLineIfFull()
    {
        if (column_ == perLine_) {
            out_.write("\n");
            column_ = 0;
        }
    }

    // count is a multiple of 3. Groups and line ends go straight into the
    // room an output block gives at a time.
    void writeGroups(const std::uint8_t* bytes, std::size_t count)
    {
        while (count != 0) {
            char* to = out_.room(OutputBlock::kSlack);
            const char* const end = to + OutputBlock::kSlack;
            for (;;) {
                if (column_ == perLine_) {
                    *to++ = '\n';
                    column_ = 0;
                }
                const std::size_t fits = 3 * (static_cast<std::size_t>(end - to) / 4);
                const std::size_t groups = std::min({count, perLine_ - column_, fits}) / 3;
                for (std::size_t i = 0; i < groups; ++i, bytes += 3)
                    to = encodeGroup(to, bytes[0], bytes[1], bytes[2]);
                column_ += groups * 3;
                count -= groups * 3;
                if (count == 0 || groups == 0 || end - to < 5)
                    break;
            }
            out_.advanceTo(to);
        }
    }

    OutputBlock out_;
    std::size_t perLine_;
    std::size_t column_ = 0; // bytes on the current line
    std::uint8_t group_[3] = {};
    std::size_t held_ = 0;
};

} // namespace

std::unique_ptr<ByteReceiver> makeBase64Writer(const WriterOptions& options, ByteSink& out)
{
    return std::make_unique<Base64Writer>(options, out);
}

std::optional<std::string> checkBase64Options(const WriterOptions& options)
{
    if (options.perLine && (*options.perLine < 3 || *options.perLine % 3 != 0 || *options.perLine > 3 * 65536))
        return "bytes per line for Base64 must be a multiple of 3 (a line of 4 characters for each 3 bytes), "
               "from 3 to 196608";
    return std::nullopt;
}

} // namespace hexquill
