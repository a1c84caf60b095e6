// Verilog hex as $readmemh reads it and objcopy -O verilog (with any
// --verilog-data-width) and srec_cat -o -VMem write it: "@ADDR" in words,
// then words of hex digits separated by blanks; "//" and "/* */" comments.
// A word of more than one byte is a value: the text does not tell its byte
// order (objcopy writes its input's, srec_cat big-endian), --endian does.
#include <vector>

#include "conversion/readers/block_lines.h"
#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"
#include "conversion/readers/hex_pairs.h"
#include "conversion/readers/image_words.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kName = "Verilog hex";

class VerilogReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    void line(std::string_view text, std::uint64_t number) override
    {
        const std::string_view code = withoutComments(text);
        bytes_.clear();
        std::size_t values = 0;
        if (width_ == 1 && addressed_ && spacedPairs(trim(code), bytes_)) {
            values = bytes_.size();
        } else {
            splitWords(code, words_);
            if (words_.empty()) {
                if (!trim(text).empty())
                    track_.passOver(number, "Verilog comments");
                return;
            }
            for (std::size_t i = 0; i < words_.size(); ++i) {
                const std::string_view word = words_[i].text;
                if (word.front() == '@') {
                    if (i != 0)
                        throw DumpError(number, "an address after words on its line: " + quoteText(word));
                    address(word, number);
                    continue;
                }
                if (!addressed_)
                    throw DumpError(number,
                                    "Verilog hex without an '@' address before its first word: " + quoteText(word));
                value(word, number);
                ++values;
            }
        }
        if (values != 0) {
            block_.line(number, values, "words");
            track_.addressedAt(number, byteAddress_, bytes_);
            byteAddress_ += bytes_.size();
        }
        ++dataLines_;
    }

    std::string caption() const override
    {
        return std::string(kName) + wordsCaption(width_, track_.options().endian);
    }

private:
    // The line with its comments blanked; a "/*" comment may run on for lines.
    std::string_view withoutComments(std::string_view text)
    {
        if (!inComment_ && text.find('/') == std::string_view::npos)
            return text;
        code_.clear();
        for (std::size_t at = 0; at < text.size();) {
            if (inComment_) {
                const std::size_t end = text.find("*/", at);
                if (end == std::string_view::npos)
                    break;
                inComment_ = false;
                code_ += ' ';
                at = end + 2;
            } else if (text.substr(at).starts_with("//")) {
                break;
            } else if (text.substr(at).starts_with("/*")) {
                inComment_ = true;
                at += 2;
            } else {
                code_ += text[at++];
            }
        }
        return code_;
    }

    void address(std::string_view word, std::uint64_t number)
    {
        const auto words = hexNumber(word.substr(1));
        if (!words || word.find('`') != std::string_view::npos)
            throw DumpError(number, "not a Verilog hex address ('@' and hex digits): " + quoteText(word));
        wordAddress_ = *words;
        addressed_ = true;
        shortWordLine_ = 0;
        block_.start();
        if (width_ != 0)
            startBlock(number);
    }

    // The block's first byte address, once the width of its words is known.
    void startBlock(std::uint64_t number)
    {
        if (wordAddress_ > ~std::uint64_t{0} / width_)
            throw DumpError(number, "the address " + hexAddress(wordAddress_) + " in words of " +
                                        std::to_string(width_) + " bytes is past the last byte address");
        byteAddress_ = wordAddress_ * width_;
        track_.addressedAt(number, byteAddress_, {});
    }

    void value(std::string_view word, std::uint64_t number)
    {
        if (width_ == 1 && word.size() == 2 && hexPairValue(word[0], word[1]) <= 0xFF) {
            bytes_.push_back(static_cast<std::uint8_t>(hexPairValue(word[0], word[1])));
            return;
        }
        for (const char c : word)
            if (hexValue(c) < 0)
                throw DumpError(number, "not a Verilog hex word: " + quoteText(word) +
                                            " ('x', 'z' and '_' are not read as bytes)");
        if (word.size() % 2 != 0)
            throw DumpError(number, "a Verilog hex word of an odd count of digits, " + quoteText(word) +
                                        ": how many bytes it stands for is unknown");
        const std::size_t size = word.size() / 2;
        if (width_ == 0) {
            width_ = size;
            if (width_ > 1 && track_.options().endian == Endian::Auto) {
                // The line is Verilog's, only its byte order is unknown: the
                // detector weighs it so, and gives this reason.
                ++dataLines_;
                throw DumpError(number, "Verilog hex words of " + std::to_string(width_) +
                                            " bytes: the text does not tell their byte order (objcopy "
                                            "--verilog-data-width writes its input's, srec_cat -VMem big-endian)",
                                DumpRemedy::ChooseByteOrder);
            }
            startBlock(number);
        }
        if (shortWordLine_ != 0)
            throw DumpError(shortWordLine_, "a Verilog hex word of fewer than " + std::to_string(2 * width_) +
                                                " digits before the end of its block: a part of it may be lost");
        if (size > width_)
            throw DumpError(number, "a Verilog hex word of " + std::to_string(word.size()) +
                                        " digits where the words before it have " + std::to_string(2 * width_));
        // objcopy writes the bytes of an image that end inside a word as a shorter last word.
        if (size < width_)
            shortWordLine_ = number;
        const std::size_t from = bytes_.size();
        for (std::size_t i = 0; i < word.size(); i += 2)
            bytes_.push_back(static_cast<std::uint8_t>(hexValue(word[i]) << 4 | hexValue(word[i + 1])));
        wordInMemoryOrder(bytes_, from, track_.options().endian);
    }

    std::string code_;
    std::vector<Token> words_;
    std::vector<std::uint8_t> bytes_;
    bool inComment_ = false;
    bool addressed_ = false;
    std::size_t width_ = 0; // bytes of a word; 0 until the first word
    std::uint64_t wordAddress_ = 0;
    std::uint64_t byteAddress_ = 0;
    std::uint64_t shortWordLine_ = 0;
    BlockLines block_;
};

} // namespace

std::unique_ptr<FormatReader> makeVerilogReader(ByteTrack& track) { return std::make_unique<VerilogReader>(track); }

} // namespace hexquill::dump
