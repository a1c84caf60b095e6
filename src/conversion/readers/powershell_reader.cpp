// A PowerShell byte array, "[Byte[]] $buf = 0xfc,0x48,0x83" as msfvenom -f ps1
// writes it, going on over the lines that follow a line ending in ','.
#include <algorithm>
#include <cctype>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/print_list.h"

namespace hexquill::dump {

namespace {

// Stored in lower case: startsWithType lowers each character of the text, so [Byte[]] and [BYTE[]]
// both match.
constexpr std::string_view kType = "[byte[]]";

bool startsWithType(std::string_view text)
{
    return text.size() >= kType.size() &&
           std::equal(kType.begin(), kType.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// "$buf", "$shellcode_1".
bool isName(std::string_view name)
{
    // A name needs '$' and at least one letter, digit or underscore after it.
    return name.size() > 1 && name[0] == '$' && std::all_of(name.begin() + 1, name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
           });
}

class PowershellReader : public PrintListReader {
public:
    using PrintListReader::PrintListReader;
    std::string caption() const override { return "PowerShell [Byte[]]"; }

protected:
    // "[Byte[]] $name = ": the values start after '='.
    std::size_t open(std::string_view text, std::uint64_t number) override
    {
        const std::string_view start = trim(text);
        const std::size_t equals = start.find('=');
        // Only a name may stand between the type and '='. For "[Byte[]] $buf = 0xfc", '=' is at 14
        // and the text between, " $buf ", trims to "$buf".
        if (!startsWithType(start) || equals == std::string_view::npos || !isName(trim(start.substr(kType.size(), equals - kType.size()))))
            throw DumpError(number, "not a PowerShell [Byte[]] array: " + quoteText(text));
        // No close sign: the list ends with a line that does not end in ','.
        syntax_ = {.separator = ',', .close = {}};
        // The offset counts from the untrimmed line, so leading blanks are added back to the index
        // past '='.
        return static_cast<std::size_t>(start.data() - text.data()) + equals + 1;
    }

    std::uint8_t value(std::string_view word, std::uint64_t number) override
    {
        // Each value is 0x and one or two hex digits, for example 0xfc gives 252.
        return hexByte(word, number, "a PowerShell [Byte[]] array", "0x");
    }
};

} // namespace

std::unique_ptr<FormatReader> makePowershellReader(ByteTrack& track) { return std::make_unique<PowershellReader>(track); }

} // namespace hexquill::dump
