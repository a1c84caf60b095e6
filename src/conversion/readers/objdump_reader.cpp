// objdump -s: "Contents of section NAME:" before each section's lines, each
// an address of four or more hex digits, sixteen bytes in groups of four as
// they lie in memory, and the characters. The sections' addresses are those
// of one address space: where one section does not start where the one
// before ends (the gaps of a program, the sections of an object file that
// all start at 0), the reading stops at its first line unless --gaps says
// how the sections join.
#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

constexpr std::size_t kLineBytes = 16;
constexpr std::size_t kGroupDigits = 8;

// "Contents of section NAME:", with objdump -F's "  (Starting at file offset: 0x...)".
bool isSectionHeader(std::string_view text)
{
    constexpr std::string_view kStart = "Contents of section ";
    if (!text.starts_with(kStart))
        return false;
    std::string_view rest = text.substr(kStart.size());
    const std::size_t offset = rest.find(":  (Starting at file offset: 0x");
    if (offset != std::string_view::npos) {
        const std::string_view digits = rest.substr(offset + 31);
        if (digits.size() < 2 || digits.back() != ')' || !allHex(digits.substr(0, digits.size() - 1)))
            return false;
        rest = rest.substr(0, offset + 1);
    }
    return rest.size() > 1 && rest.back() == ':' && rest.find_first_of(" \t") == std::string_view::npos;
}

// "FILE:     file format elf64-x86-64" and an archive's "In archive FILE:".
bool isFileHeader(std::string_view text)
{
    if (text.starts_with("In archive ") && text.ends_with(':'))
        return true;
    const std::size_t format = text.find(":     file format ");
    return format != std::string_view::npos && format != 0 &&
           text.find_first_of(" \t", format + 18) == std::string_view::npos && text.size() > format + 18;
}

class ObjdumpReader : public ColumnReader {
public:
    using ColumnReader::ColumnReader;
    std::string caption() const override { return "objdump -s"; }

    void line(std::string_view text, std::uint64_t number) override
    {
        if (isSectionHeader(trim(text))) {
            shortLine_ = 0;
            track_.passOver(number, "section headers");
            return;
        }
        ColumnReader::line(text, number);
    }

protected:
    LineStart start(std::string_view text) const override
    {
        if (isFileHeader(text))
            return {};
        LineStart begin = addressFirst(text, "", "", 4, 16, Hex);
        // objdump prints no address alone, and one blank after an address
        // (WinDbg's dd, two).
        const std::size_t after = begin.address.digits.size();
        if (begin.kind == LineKind::LengthLine ||
            (begin.kind == LineKind::Data && text.size() > after + 1 && isBlank(text[after + 1])))
            begin.kind = LineKind::Foreign;
        return begin;
    }
    std::size_t unitBytes(std::string_view word) const override
    {
        return word.size() % 2 == 0 && word.size() <= kGroupDigits && allHex(word) ? word.size() / 2 : 0;
    }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override { appendHexPairs(word, out); }
    AsciiStyle asciiStyle() const override { return asciiAfterBytes(); }
    std::size_t maxUnits() const override { return kLineBytes / 4; }
    // After a short line only a section header may come: the long way says so.
    bool plainLine(std::string_view) const override { return shortLine_ == 0; }
    std::string_view knownLine(std::string_view text) const override { return isFileHeader(text) ? "file headers" : ""; }

    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        if (shortLine_ != 0)
            throw DumpError(line, "line " + std::to_string(shortLine_) +
                                      " holds fewer than 16 bytes, so it ends its section, yet bytes follow it "
                                      "with no \"Contents of section\" line between");
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (i + 1 < units.size() && units[i].text.size() != kGroupDigits)
                throw DumpError(line, "not an objdump -s line: the group " + quoteText(units[i].text) +
                                          " is shorter than four bytes and is not the line's last");
            bytes += units[i].text.size() / 2;
        }
        if (bytes < kLineBytes)
            shortLine_ = line;
        emitLine(line, address, units, ascii);
    }

private:
    // The line of fewer than 16 bytes in the section being read: its last.
    std::uint64_t shortLine_ = 0;
};

} // namespace

std::unique_ptr<FormatReader> makeObjdumpReader(ByteTrack& track) { return std::make_unique<ObjdumpReader>(track); }

} // namespace hexquill::dump
