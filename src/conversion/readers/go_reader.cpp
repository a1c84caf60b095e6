// Go's fmt prints of a []byte: %#v writes "[]byte{0xfc, 0x48, 0x0}", %v and
// Println "[252 72 0]" in decimal.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/print_list.h"

namespace hexquill::dump {

namespace {

// The prefix of %#v. Its values are hex and separated by commas, up to the closing '}'.
constexpr std::string_view kGoSyntax = "[]byte{";

class GoReader : public PrintListReader {
public:
    using PrintListReader::PrintListReader;
    std::string caption() const override { return goSyntax_ ? "Go %#v" : "Go %v"; }

protected:
    // Returns how many characters come before the first value, leading blanks included. For
    // example, "  []byte{0xfc" gives 2 + 7 = 9.
    std::size_t open(std::string_view text, std::uint64_t number) override
    {
        const std::string_view start = trim(text);
        const std::size_t blanks = static_cast<std::size_t>(start.data() - text.data());
        goSyntax_ = start.starts_with(kGoSyntax);
        if (goSyntax_) {
            syntax_ = {.separator = ',', .close = "}"};
            return blanks + kGoSyntax.size();
        }
        // Without the prefix, a '[' opens %v's decimal values, separated by blanks and closed by
        // ']'.
        if (start.starts_with('[')) {
            syntax_ = {.separator = ' ', .close = "]"};
            return blanks + 1;
        }
        throw DumpError(number, "not Go's print of a []byte: " + quoteText(text));
    }

    std::uint8_t value(std::string_view word, std::uint64_t number) override
    {
        return goSyntax_ ? hexByte(word, number, "Go's %#v", "0x") : decimalByte(word, number, "Go's %v");
    }

private:
    // Set by each call to open. It picks the caption and whether value reads hex or decimal.
    bool goSyntax_ = false;
};

} // namespace

std::unique_ptr<FormatReader> makeGoReader(ByteTrack& track) { return std::make_unique<GoReader>(track); }

} // namespace hexquill::dump
