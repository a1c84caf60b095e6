// Rust's Debug print of a byte slice or Vec<u8> in hex: {:x?} writes
// "[fc, 48, 83]", the digits without 0x, on one line; {:#x?} one value a line
// with 0x ("    0xfc,") and a comma after the last. {:#?} writes the same
// layout in decimal ("    252,"). {:?} on one line is decimal: a JSON array.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/print_list.h"

namespace hexquill::dump {

namespace {

class RustReader : public PrintListReader {
public:
    using PrintListReader::PrintListReader;
    std::string caption() const override
    {
        return pretty_ ? (decimal_ ? "Rust {:#?}" : "Rust {:#x?}") : "Rust {:x?}";
    }

protected:
    std::size_t open(std::string_view text, std::uint64_t number) override
    {
        const std::string_view start = trim(text);
        if (!start.starts_with('['))
            throw DumpError(number, "not Rust's Debug print of bytes: " + quoteText(text));
        pretty_ = start.size() == 1;
        decimal_ = false;
        syntax_ = {.separator = ',', .close = "]", .trailingSeparator = pretty_};
        return static_cast<std::size_t>(start.data() - text.data()) + 1;
    }

    std::uint8_t value(std::string_view word, std::uint64_t number) override
    {
        if (!pretty_) {
            if (word.starts_with("0x"))
                throw DumpError(number, quoteText(word) + ": Rust's {:x?} writes hex without 0x on one line");
            return hexByte(word, number, "Rust's {:x?}", "");
        }
        // {:#x?} and {:#?} differ in every value: 0x or none.
        const bool hex = word.starts_with("0x");
        if (values() == 0)
            decimal_ = !hex;
        else if (decimal_ == hex)
            throw DumpError(number, quoteText(word) + (hex ? " is hex among decimal values" : " is decimal among hex values"));
        return hex ? hexByte(word, number, "Rust's {:#x?}", "0x") : decimalByte(word, number, "Rust's {:#?}");
    }

private:
    bool pretty_ = false;  // one value a line: {:#x?} or {:#?}
    bool decimal_ = false; // {:#?}
};

} // namespace

std::unique_ptr<FormatReader> makeRustReader(ByteTrack& track) { return std::make_unique<RustReader>(track); }

} // namespace hexquill::dump
