// Tektronix hex, as srec_cat -o -Tektronix writes it: "/", a 16-bit address,
// the count of data bytes, a checksum of those six digits (the sum of their
// values), the data and a checksum of its digits; a record of no bytes ends
// the records with the start address.
#include <vector>

#include "conversion/readers/format_reader.h"
#include "conversion/readers/record_bytes.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kName = "Tektronix hex";

// Adds the value of each hex digit and keeps the low byte, so the header "010002" sums to
// 0+1+0+0+0+2 = 3. It is called only on characters that recordBytes has just decoded as hex pairs.
std::uint8_t digitSum(std::string_view digits)
{
    unsigned sum = 0;
    for (const char c : digits)
        sum += static_cast<unsigned>(hexValue(c));
    return static_cast<std::uint8_t>(sum);
}

class TektronixReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    void line(std::string_view text, std::uint64_t number) override
    {
        text = recordLine(text, number, endLine_, "the Tektronix end record of line ");
        if (text.empty())
            return;
        if (text.front() != '/')
            throw DumpError(number, "not a Tektronix hex record (one starts with '/'): " + quoteText(text));
        // Decodes the whole record after '/': bytes 0 and 1 are the address, 2 the count and 3 the
        // header checksum, followed by the data bytes and a data checksum.
        recordBytes(text.substr(1), number, kName, bytes_);
        if (bytes_.size() < 4)
            throw DumpError(number, "Tektronix hex record cut short: " + std::to_string(bytes_.size()) +
                                        " bytes, a record has at least 4 (address, count, checksum)");
        // The header checksum covers the six digits of address and count, not their byte values.
        const std::string_view header = text.substr(1, 6);
        if (digitSum(header) != bytes_[3])
            throw DumpError(number, "Tektronix hex address checksum: expected " + byteHex(digitSum(header)) +
                                        ", found " + byteHex(bytes_[3]));
        const std::uint64_t address = std::uint64_t{bytes_[0]} << 8 | bytes_[1];
        const std::size_t count = bytes_[2];
        // A count of 0 marks the end record: it holds four bytes and has no data checksum.
        if (count == 0) {
            if (bytes_.size() != 4)
                throw DumpError(number, "Tektronix hex end record with bytes after its checksum: " + quoteText(text));
            start_ = hexAddress(address, 4);
            endLine_ = number;
            ++dataLines_;
            return;
        }
        // Two address bytes, the count, two checksums and the data: with a count of 3 that is 8
        // bytes.
        if (bytes_.size() != count + 5)
            throw DumpError(number, "Tektronix hex record length: its count says " + std::to_string(count) +
                                        " data bytes, the record holds " +
                                        std::to_string(bytes_.size() < 5 ? 0 : bytes_.size() - 5));
        // The data digits start at column 9, after the '/' and the eight header digits.
        const std::string_view data = text.substr(9, 2 * count);
        if (digitSum(data) != bytes_.back())
            throw DumpError(number, "Tektronix hex data checksum: expected " + byteHex(digitSum(data)) + ", found " +
                                        byteHex(bytes_.back()));
        // The data bytes follow the four header bytes, and the trailing checksum byte is left out.
        track_.addressedAt(number, address, std::span<const std::uint8_t>(bytes_.data() + 4, count));
        ++dataLines_;
    }

    std::string caption() const override
    {
        return start_.empty() ? std::string(kName) : std::string(kName) + ", start address " + start_;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t endLine_ = 0;
    std::string start_;
};

} // namespace

std::unique_ptr<FormatReader> makeTektronixReader(ByteTrack& track) { return std::make_unique<TektronixReader>(track); }

} // namespace hexquill::dump
