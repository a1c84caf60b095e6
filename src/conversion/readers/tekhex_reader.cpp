// Tektronix extended hex, as srec_cat -o -Tektronix_Extended and objcopy -O
// tekhex write it: "%", the record's length in characters, its type (6 data,
// 8 the end with the start address, 3 symbols), a checksum of every other
// character's value, the address's digit count (0 for 16), the address and
// the data. Every length and checksum is checked.
#include <array>
#include <vector>

#include "conversion/readers/format_reader.h"
#include "conversion/readers/record_bytes.h"

namespace hexquill::dump {

namespace {

// Named in the caption and passed to recordBytes so that its errors name this format.
constexpr std::string_view kName = "Tektronix extended hex";

// What each character adds to a record's checksum: other printable
// characters add nothing (objcopy's symbol records hold "*ABS*"); -1 where
// the character cannot be in a record.
constexpr std::array<signed char, 256> kValues = [] {
    // Starts all zero, then marks every control character, the space, DEL and each byte from 0x80
    // as -1. Digits count 0 to 9, capitals 10 to 35, '$' '%' '.' '_' 36 to 39 and small letters 40
    // to 65.
    std::array<signed char, 256> values{};
    for (std::size_t c = 0; c < values.size(); ++c)
        values[c] = c > ' ' && c < 0x7F ? 0 : -1;
    for (int i = 0; i < 10; ++i)
        values['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 26; ++i) {
        values['A' + i] = static_cast<signed char>(10 + i);
        values['a' + i] = static_cast<signed char>(40 + i);
    }
    values['$'] = 36;
    values['%'] = 37;
    values['.'] = 38;
    values['_'] = 39;
    return values;
}();

class TekhexReader : public FormatReader {
public:
    using FormatReader::FormatReader;

    void line(std::string_view text, std::uint64_t number) override
    {
        // endLine_ stays 0 until a type 8 record has been read, and the text names the line of
        // that record. An empty result means this line holds nothing to read.
        text = recordLine(text, number, endLine_, "the Tektronix termination record of line ");
        if (text.empty())
            return;
        if (text.front() != '%')
            throw DumpError(number, "not a Tektronix extended hex record (one starts with '%'): " + quoteText(text));
        const std::string_view record = text.substr(1);
        // Six characters is the least a record can hold: two length digits, the type, two checksum
        // digits and the address's digit count. The length digits are tested here because the next
        // line uses them.
        if (record.size() < 6 || hexValue(record[0]) < 0 || hexValue(record[1]) < 0)
            throw DumpError(number, "Tektronix extended hex record cut short: " + quoteText(text));
        // Two hex digits counting the characters after the '%', so "%1A" announces 0x1A = 26
        // characters.
        const std::size_t length = static_cast<std::size_t>(hexValue(record[0]) << 4 | hexValue(record[1]));
        if (length != record.size())
            throw DumpError(number, "Tektronix record length: it says " + std::to_string(length) +
                                        " characters after the '%', the record holds " + std::to_string(record.size()));
        // Every character is checked against kValues, the checksum digits among them, but only the
        // others are summed. For "%0A6..." the '0', 'A' and '6' add 0 + 10 + 6 = 16.
        unsigned sum = 0;
        for (std::size_t i = 0; i < record.size(); ++i) {
            const signed char value = kValues[static_cast<unsigned char>(record[i])];
            if (value < 0)
                throw DumpError(number, "Tektronix extended hex record holds '" + std::string(1, record[i]) +
                                            "', which no record holds: " + quoteText(text));
            if (i != 3 && i != 4)
                sum += static_cast<unsigned>(value);
        }
        const int high = hexValue(record[3]), low = hexValue(record[4]);
        // Only the low byte of the sum is compared, so a sum of 0x1A3 must appear as the digits
        // "A3".
        const std::uint8_t expected = static_cast<std::uint8_t>(sum);
        if (high < 0 || low < 0 || (high << 4 | low) != expected)
            throw DumpError(number, "Tektronix extended hex checksum: expected " + byteHex(expected) + ", found " +
                                        quoteText(record.substr(3, 2)));
        const char type = record[2];
        // A symbol record has passed the length and checksum checks like any other record, but
        // none of its fields are read.
        if (type == '3') {
            track_.passOver(number, "Tektronix symbol records");
            return;
        }
        if (type != '6' && type != '8')
            throw DumpError(number, "Tektronix extended hex record of unknown type '" + std::string(1, type) +
                                        "' (6 data, 8 termination, 3 symbols)");
        const int digits = hexValue(record[5]);
        // A single hex digit gives the address's length, and it cannot hold 16, so 0 stands for
        // 16. A '4' gives 4 digits, and the data then starts at index 10.
        const std::size_t addressDigits = digits == 0 ? 16 : static_cast<std::size_t>(digits);
        if (digits < 0 || record.size() < 6 + addressDigits)
            throw DumpError(number, "Tektronix extended hex address cut short: " + quoteText(text));
        const auto address = hexNumber(record.substr(6, addressDigits));
        if (!address)
            throw DumpError(number, "Tektronix extended hex address is not hex: " + quoteText(text));
        if (type == '8') {
            // A termination record must end exactly at its address. Its start address is kept,
            // padded to addressDigits, for the caption.
            if (record.size() != 6 + addressDigits)
                throw DumpError(number, "Tektronix termination record with more than its start address: " +
                                            quoteText(text));
            start_ = hexAddress(*address, addressDigits);
            // Recording this line makes recordLine treat every line after it against the
            // termination record.
            endLine_ = number;
        } else {
            // The characters after the address are decoded as hex pairs. A data record with no
            // bytes reaches track_ with nothing, yet it still counts below.
            recordBytes(record.substr(6 + addressDigits), number, kName, bytes_);
            if (!bytes_.empty())
                track_.addressedAt(number, *address, bytes_);
        }
        // Counts data and termination records only; symbol records and empty lines return earlier.
        ++dataLines_;
    }

    std::string caption() const override
    {
        return start_.empty() ? std::string(kName) : std::string(kName) + ", start address " + start_;
    }

private:
    // Reused for each data record so that its storage is kept between lines.
    std::vector<std::uint8_t> bytes_;
    std::uint64_t endLine_ = 0;
    std::string start_;
};

} // namespace

// The reader keeps the ByteTrack it is given and reports each record's bytes to it.
std::unique_ptr<FormatReader> makeTekhexReader(ByteTrack& track) { return std::make_unique<TekhexReader>(track); }

} // namespace hexquill::dump
