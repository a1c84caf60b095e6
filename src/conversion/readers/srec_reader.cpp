// Motorola S-records: "S" and a type digit, a count byte, an address of 2, 3
// or 4 bytes, data and a checksum. S0 is a header, S1/S2/S3 data, S5/S6 the
// count of data records so far, S7/S8/S9 the end with the start address
// (srec_cat writes none where it has no start address).
#include <array>
#include <vector>

#include "conversion/readers/format_reader.h"
#include "conversion/readers/record_bytes.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kName = "Motorola S-record";

// Address bytes of each type; 0 for S4, which is reserved.
constexpr std::array<std::size_t, 10> kAddressBytes = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

// Reads each line as one record into bytes_ and checks its length and checksum. It hands S1 to S3
// data to the track at the record's address, checks S5/S6 against the data records counted so far,
// and keeps the start address of S7 to S9 for the caption.
class SrecReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    void line(std::string_view text, std::uint64_t number) override
    {
        text = recordLine(text, number, endLine_, "the S-record that ends the records, on line ");
        if (text.empty())
            return;
        // The type digit is held to 0 to 9 here, so it always indexes kAddressBytes in range.
        if (text.size() < 2 || text[0] != 'S' || text[1] < '0' || text[1] > '9')
            throw DumpError(number, "not a Motorola S-record (one starts with S0 to S9): " + quoteText(text));
        const int type = text[1] - '0';
        const std::size_t addressBytes = kAddressBytes[static_cast<std::size_t>(type)];
        if (addressBytes == 0)
            throw DumpError(number, "S4 record: the type is reserved and holds nothing known");
        recordBytes(text.substr(2), number, kName, bytes_);
        if (bytes_.size() < addressBytes + 2)
            throw DumpError(number, "S" + std::to_string(type) + " record cut short: " + std::to_string(bytes_.size()) +
                                        " bytes, it has at least " + std::to_string(addressBytes + 2) +
                                        " (count, address, checksum)");
        const std::size_t count = bytes_[0];
        if (bytes_.size() != count + 1)
            throw DumpError(number, "S-record length: its count byte says " + std::to_string(count) +
                                        " bytes follow, the record holds " + std::to_string(bytes_.size() - 1));
        // The checksum is the ones' complement of the low byte of the sum of count, address and
        // data. For {03, 00, 00, FC} the sum is 0x03 and the complement is 0xFC.
        const std::uint8_t expected = static_cast<std::uint8_t>(~byteSum(bytes_, bytes_.size() - 1));
        if (expected != bytes_.back())
            throw DumpError(number, "S-record checksum: expected " + byteHex(expected) + ", found " +
                                        byteHex(bytes_.back()));
        // Big-endian: for S2, the address bytes 01 23 45 give 0x012345.
        std::uint64_t address = 0;
        for (std::size_t i = 0; i < addressBytes; ++i)
            address = address << 8 | bytes_[1 + i];
        // The checks above make count at least addressBytes + 1, so the length cannot wrap. S1
        // with count 0x13 has 19 - 2 - 1 = 16 data bytes.
        const std::span<const std::uint8_t> data(bytes_.data() + 1 + addressBytes, count - addressBytes - 1);
        switch (type) {
        case 0:
            break;
        case 1:
        case 2:
        case 3:
            if (!data.empty())
                track_.addressedAt(number, address, data);
            // Every data record is counted, empty ones too, for the S5/S6 check.
            ++records_;
            break;
        case 5:
        case 6:
            // Here the address field holds the count, so an S5 with address 0003 passes after
            // three data records.
            if (address != records_)
                throw DumpError(number, "S" + std::to_string(type) + " record counts " + std::to_string(address) +
                                            " data records, the text before it holds " + std::to_string(records_));
            break;
        // S7, S8 and S9 end the records. Their line goes to recordLine on every later line, and
        // start_ gets two hex digits per address byte (8 for S7).
        default:
            endLine_ = number;
            start_ = hexAddress(address, 2 * addressBytes);
            break;
        }
        // Every accepted record adds a data line, S0 and S5/S6 included.
        ++dataLines_;
    }

    std::string caption() const override
    {
        // Without an S7 to S9 record, start_ stays empty and the caption is the bare name.
        return start_.empty() ? std::string(kName) : std::string(kName) + ", start address " + start_;
    }

private:
    // Reused for each record: the count byte first, then the address, the data and the checksum.
    std::vector<std::uint8_t> bytes_;
    std::uint64_t records_ = 0;
    // 0 until an ending record is read.
    std::uint64_t endLine_ = 0;
    std::string start_;
};

} // namespace

std::unique_ptr<FormatReader> makeSrecReader(ByteTrack& track) { return std::make_unique<SrecReader>(track); }

} // namespace hexquill::dump
