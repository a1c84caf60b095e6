// Intel HEX: ":LLAAAATT<data>CC" records; data (00), end of file (01),
// extended segment (02) and linear (04) addresses, and the start address as
// CS:IP (03) or linear (05). Every length and checksum is checked.
#include <vector>

#include "conversion/readers/format_reader.h"
#include "conversion/readers/record_bytes.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kName = "Intel HEX";

class IntelHexReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    // Each line runs through recordLine first, which is handed endLine_ and the wording about the
    // end-of-file record's line; only the text it returns is parsed, and an empty result means
    // nothing to read.
    void line(std::string_view text, std::uint64_t number) override
    {
        text = recordLine(text, number, endLine_, "the end-of-file record of line ");
        if (text.empty())
            return;
        if (text.front() != ':')
            throw DumpError(number, "not an Intel HEX record (one starts with ':'): " + quoteText(text));
        // bytes_ is reused for every record, so the data span taken from it further down is good
        // only until the next line arrives.
        recordBytes(text.substr(1), number, kName, bytes_);
        if (bytes_.size() < 5)
            throw DumpError(number, "Intel HEX record cut short: " + std::to_string(bytes_.size()) +
                                        " bytes, a record has at least 5 (length, address, type, checksum)");
        // A record holds one length byte, two offset bytes, one type byte, the data and one
        // checksum byte, hence length + 5: ":0300300002337A1E" decodes to 8 bytes, with length 3.
        const std::size_t length = bytes_[0];
        if (bytes_.size() != length + 5)
            throw DumpError(number, "Intel HEX record length: its length byte says " + std::to_string(length) +
                                        " data bytes, the record holds " + std::to_string(bytes_.size() - 5));
        // The checksum byte makes the low eight bits of the whole record's sum zero. For the
        // record above, 03+00+30+00+02+33+7A = E2, and -E2 = 1E, which matches its last byte.
        const std::uint8_t expected = static_cast<std::uint8_t>(-byteSum(bytes_, bytes_.size() - 1));
        if (expected != bytes_.back())
            throw DumpError(number, "Intel HEX checksum: expected " + byteHex(expected) + ", found " +
                                        byteHex(bytes_.back()));
        // The offset is big-endian; in the record above, 00 30 gives 0x0030.
        const std::uint32_t offset = std::uint32_t{bytes_[1]} << 8 | bytes_[2];
        const std::uint8_t type = bytes_[3];
        const std::span<const std::uint8_t> data(bytes_.data() + 4, length);
        const auto sized = [&](std::size_t wanted, std::string_view what) {
            if (length != wanted)
                throw DumpError(number, "Intel HEX " + std::string(what) + " record of " + std::to_string(length) +
                                            " data bytes, expected " + std::to_string(wanted));
        };
        // Reads a big-endian 16-bit value from two data bytes, as the address and start records
        // store them.
        const auto word = [&](std::size_t at) { return std::uint32_t{data[at]} << 8 | data[at + 1]; };
        switch (type) {
        case 0x00:
            // Past a segment's end the offset wraps to its start; linear
            // addresses run on (srec_cat writes them so, as objcopy reads them).
            if (segmented_ && offset + length > 0x10000)
                throw DumpError(number, "Intel HEX data record runs past the end of its 64 KiB segment (offset " +
                                            hexAddress(offset, 4) + ", " + std::to_string(length) +
                                            " bytes): the bytes after the end would wrap to its start");
            // A data record with no bytes adds nothing to the track, but it is still counted
            // below.
            if (length != 0)
                track_.addressedAt(number, base_ + offset, data);
            break;
        case 0x01:
            sized(0, "end-of-file");
            endLine_ = number;
            break;
        case 0x02:
            sized(2, "extended segment address");
            // A segment base is the value times 16: 0x1200 gives 0x12000. It stays in force until
            // the next 02 or 04 record.
            base_ = std::uint64_t{word(0)} << 4;
            segmented_ = true;
            break;
        case 0x04:
            sized(2, "extended linear address");
            // A linear base fills the upper half of a 32-bit address: 0x0800 gives 0x08000000.
            base_ = std::uint64_t{word(0)} << 16;
            segmented_ = false;
            break;
        case 0x03:
            sized(4, "start segment address");
            start_ = hexAddress(word(0), 4) + ":" + hexAddress(word(2), 4);
            break;
        case 0x05:
            sized(4, "start linear address");
            start_ = hexAddress(word(0) << 16 | word(2), 8);
            break;
        default:
            throw DumpError(number, "Intel HEX record of unknown type " + byteHex(type) + " (types are 00 to 05)");
        }
        // Every record counts here, the end-of-file record included, so finish asks for the end
        // record only when some record was read.
        ++dataLines_;
    }

    void finish(std::uint64_t lastLine) override
    {
        if (dataLines_ != 0 && endLine_ == 0)
            throw DumpError(lastLine, "no Intel HEX end-of-file record (:00000001FF): the records may be cut short");
        FormatReader::finish(lastLine);
    }

    std::string caption() const override
    {
        return start_.empty() ? std::string(kName) : std::string(kName) + ", start address " + start_;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t base_ = 0;
    bool segmented_ = false; // the base is an extended segment address
    std::uint64_t endLine_ = 0;
    std::string start_;
};

} // namespace

std::unique_ptr<FormatReader> makeIntelHexReader(ByteTrack& track) { return std::make_unique<IntelHexReader>(track); }

} // namespace hexquill::dump
