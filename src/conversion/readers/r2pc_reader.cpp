// radare2's print-code commands that hold their own witness: pc* writes the
// r2 commands that write the bytes back, "wx <16 bytes in hex>;s+16" a line
// and "s-<length>" at the end; pca a GAS blob, "shellcode:", ".byte 0x.."
// lines of eight and ".equ shellcode_len, <length>". Each line's count and
// the length at the end are checked: a lost line stops the reading. (pcj is
// a JSON array; pc, pcp and the other languages' are plain hex's tables.)
#include <utility>
#include <vector>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/format_reader.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kLabel = "shellcode:";
constexpr std::string_view kByte = ".byte ";
constexpr std::string_view kEqu = ".equ shellcode_len, ";

enum class Form { None, Commands, Blob };

class R2pcReader : public FormatReader {
public:
    using FormatReader::FormatReader;
    std::string caption() const override { return form_ == Form::Blob ? "radare2 pca" : "radare2 pc*"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        text = trim(text);
        if (text.empty())
            return;
        if (isPromptLine(text)) {
            track_.passOver(number, "radare2 prompts");
            return;
        }
        if (ended_ != 0) {
            if (!track_.options().joinTables)
                throw DumpError(number, "a second print after the one that ends on line " + std::to_string(ended_),
                                DumpRemedy::JoinTables);
            ended_ = 0;
            blobLines_ = 0;
            total_ = 0;
            short_ = 0;
            form_ = Form::None;
        }
        const bool command = text.starts_with("wx ") && form_ != Form::Blob;
        const bool commandsEnd = text.starts_with("s-") && form_ == Form::Commands;
        const bool label = text == kLabel && form_ == Form::None;
        const bool blobLine = text.starts_with(kByte) && form_ == Form::Blob;
        const bool blobEnd = text.starts_with(kEqu) && form_ == Form::Blob;
        if (!command && !commandsEnd && !label && !blobLine && !blobEnd)
            throw DumpError(number, "not a line of radare2's pc* or pca: " + quoteText(text));
        // A line of the print's shape is this format's, whatever stops its
        // reading; but a "shellcode:" label and .byte lines are also an
        // assembler source's, which plain hex reads: those count once the
        // length that ends radare2's blob comes.
        if (label || blobLine)
            ++blobLines_;
        else
            dataLines_ += 1 + std::exchange(blobLines_, 0);
        if (command)
            commandLine(text, number);
        else if (commandsEnd)
            end(text.substr(2), number);
        else if (label)
            form_ = Form::Blob;
        else if (blobLine)
            byteLine(text, number);
        else
            end(text.substr(kEqu.size()), number);
    }

    void finish(std::uint64_t lastLine) override
    {
        if (form_ != Form::None && ended_ == 0)
            throw DumpError(lastLine, std::string("the print ends without its length (") +
                                          (form_ == Form::Blob ? "\".equ shellcode_len, N\"" : "\"s-N\"") +
                                          "): it is cut short");
        FormatReader::finish(lastLine);
    }

private:
    // "wx fc4883;s+3"
    void commandLine(std::string_view text, std::uint64_t number)
    {
        form_ = Form::Commands;
        const std::size_t semicolon = text.find(";s+");
        const std::string_view hex = text.substr(3, semicolon - 3);
        const auto step = semicolon == std::string_view::npos ? std::nullopt : numberInBase(text.substr(semicolon + 3), 10);
        if (!step || hex.size() % 2 != 0 || (!hex.empty() && !allHex(hex)))
            throw DumpError(number, "not radare2's \"wx <hex>;s+N\": " + quoteText(text));
        bytes_.clear();
        for (std::size_t i = 0; i < hex.size(); i += 2)
            bytes_.push_back(static_cast<std::uint8_t>(hexValue(hex[i]) << 4 | hexValue(hex[i + 1])));
        if (*step != bytes_.size())
            throw DumpError(number, "\"s+" + std::to_string(*step) + "\" after " + std::to_string(bytes_.size()) + " bytes");
        take(16, number);
    }

    // ".byte 0xfc, 0x48"
    void byteLine(std::string_view text, std::uint64_t number)
    {
        bytes_.clear();
        std::string_view rest = text.substr(kByte.size());
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view value = trim(rest.substr(0, comma));
            if (value.size() != 4 || !value.starts_with("0x") || !allHex(value.substr(2)))
                throw DumpError(number, "not a byte of radare2's pca (0x and two hex digits): " + quoteText(value));
            bytes_.push_back(static_cast<std::uint8_t>(hexValue(value[2]) << 4 | hexValue(value[3])));
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        take(8, number);
    }

    // Every line but the last holds full bytes.
    void take(std::size_t full, std::uint64_t number)
    {
        if (short_ != 0)
            throw DumpError(number, "line " + std::to_string(short_) + " holds fewer than " + std::to_string(full) +
                                        " bytes, yet more lines follow it: radare2 writes only the last one short");
        if (bytes_.size() < full)
            short_ = number;
        if (bytes_.size() > full)
            throw DumpError(number, std::to_string(bytes_.size()) + " bytes on a line: radare2 writes " + std::to_string(full));
        total_ += bytes_.size();
        track_.unaddressed(bytes_);
    }

    void end(std::string_view length, std::uint64_t number)
    {
        const auto value = numberInBase(length, 10);
        if (!value)
            throw DumpError(number, "not radare2's length at the end: " + quoteText(length));
        if (*value != total_)
            throw DumpError(number, "the print's length is " + std::to_string(*value) + " bytes, its lines hold " +
                                        std::to_string(total_) + ": a line is lost or cut");
        ended_ = number;
    }

    std::vector<std::uint8_t> bytes_;
    Form form_ = Form::None;
    std::uint64_t total_ = 0;
    std::uint64_t short_ = 0; // a line of fewer bytes than full
    std::uint64_t ended_ = 0; // the line of the length
    std::uint64_t blobLines_ = 0; // lines of pca before its length
};

} // namespace

std::unique_ptr<FormatReader> makeR2pcReader(ByteTrack& track) { return std::make_unique<R2pcReader>(track); }

} // namespace hexquill::dump
