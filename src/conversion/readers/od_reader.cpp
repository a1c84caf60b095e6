// od with an address column (-A x, -A d or -A o, which the addresses
// themselves settle) and one type: -t x1, x2, x4 or x8 (hex bytes or values
// in the dumping machine's byte order), u1 or d1 (decimal bytes, unsigned or
// signed) or o1 (octal bytes); the characters between '>' and '<' with z,
// '*' lines and the length alone at the end.
//
// od prints every field of a type at one width, the value right-aligned, so
// the width of a line's fields tells the type: x1 3, x2 5, x4 9, x8 17, u1
// and o1 4, d1 5. A u1 line whose values are all three digits of 0-7 reads
// as o1 too; such lines wait until a line tells (a short value or an 8 or 9
// is decimal, a leading 0 or a value over 255 octal). Values wider than a
// byte are split by --endian, or by the ASCII column where it tells.
#include <algorithm>

#include "conversion/readers/column_reader.h"

namespace hexquill::dump {

namespace {

enum class OdType { Unknown, Hex1, Hex2, Hex4, Hex8, Unsigned1, Signed1, Octal1, DecimalOrOctal1 };
enum class ValueOrder { Unknown, Little, Big };

// Lines kept while the type or the byte order is not yet told.
constexpr std::size_t kHeldLines = 256;

bool isDecimalWord(std::string_view word, bool signedValue)
{
    if (signedValue && word.starts_with('-'))
        word.remove_prefix(1);
    return !word.empty() && word.size() <= 3 && allDecimal(word);
}

int decimalValue(std::string_view word)
{
    const bool negative = word.starts_with('-');
    int value = 0;
    for (const char c : word.substr(negative ? 1 : 0))
        value = value * 10 + (c - '0');
    return negative ? -value : value;
}

std::string_view typeName(OdType type)
{
    switch (type) {
    case OdType::Hex1: return "x1";
    case OdType::Hex2: return "x2";
    case OdType::Hex4: return "x4";
    case OdType::Hex8: return "x8";
    case OdType::Unsigned1: return "u1";
    case OdType::Signed1: return "d1";
    case OdType::Octal1: return "o1";
    case OdType::DecimalOrOctal1: return "u1 or o1";
    case OdType::Unknown: break;
    }
    return "x1";
}

std::size_t valueBytes(OdType type)
{
    return type == OdType::Hex2 ? 2 : type == OdType::Hex4 ? 4 : type == OdType::Hex8 ? 8 : 1;
}

class OdReader : public ColumnReader {
public:
    explicit OdReader(ByteTrack& track) : ColumnReader(track)
    {
        if (track.options().endian == Endian::Little)
            order_ = ValueOrder::Little;
        else if (track.options().endian == Endian::Big)
            order_ = ValueOrder::Big;
    }

    std::string caption() const override { return "od -t " + std::string(typeName(type_)); }

    void line(std::string_view text, std::uint64_t number) override
    {
        const std::string_view words = trim(text);
        if (unconfirmed_ && !words.empty())
            confirmFirstAddress(words, number);
        // A repeat marker repeats the line before it, and the length line
        // ends the bytes: the lines held must be out first.
        if (!held_.empty() && (words == "*" || (!words.empty() && start(words).kind == LineKind::LengthLine)))
            settleWithoutWitness();
        ColumnReader::line(text, number);
    }

    void finish(std::uint64_t lastLine) override
    {
        if (unconfirmed_)
            throw DumpError(firstLine_, "one line does not tell whether its first word is od's address or a value: "
                                        "no address follows it");
        settleWithoutWitness();
        ColumnReader::finish(lastLine);
    }

protected:
    // od pads its addresses with zeros to 6 digits in hex (-A x) and 7 in
    // decimal or octal, wider only where the value needs it: the width tells
    // the base where the addresses that follow each other cannot (a line cut
    // out of -A x reads on in octal).
    LineStart start(std::string_view text) const override
    {
        LineStart begin = addressFirst(text, "", "", 6, 22, Hex | Decimal | Octal);
        const std::string_view digits = begin.address.digits;
        if (digits.size() == 6)
            begin.address.bases = Hex;
        else if (digits.size() > 6 && digits.front() == '0')
            begin.address.bases = Decimal | Octal;
        return begin;
    }
    std::size_t unitBytes(std::string_view word) const override
    {
        if (allHex(word) && (word.size() == 2 || word.size() == 4 || word.size() == 8 || word.size() == 16))
            return word.size() / 2;
        return isDecimalWord(word, true) ? 1 : 0;
    }
    void decodeUnit(std::string_view word, std::uint64_t, std::vector<std::uint8_t>& out) override
    {
        // The words were checked against the line's type before they come here.
        switch (type_) {
        case OdType::Hex2:
        case OdType::Hex4:
        case OdType::Hex8:
            appendValue(word, order_ == ValueOrder::Big ? Endian::Big : Endian::Little, out);
            return;
        case OdType::Unsigned1:
        case OdType::Signed1:
            out.push_back(static_cast<std::uint8_t>(decimalValue(word) & 0xFF));
            return;
        case OdType::Octal1:
            out.push_back(static_cast<std::uint8_t>(numberInBase(word, 8).value_or(0)));
            return;
        default:
            appendHexPairs(word, out);
        }
    }
    AsciiStyle asciiStyle() const override { return asciiBetween(">", "<"); }
    bool repeatMarkers() const override { return true; }
    bool plainLine(std::string_view) const override
    {
        return held_.empty() && (type_ == OdType::Hex1 || (valueBytes(type_) > 1 && order_ != ValueOrder::Unknown));
    }

    void accept(std::uint64_t line, AddressText address, std::span<const Token> units, std::string_view ascii) override
    {
        const OdType type = lineType(line, address, units);
        const bool eitherByte = type == OdType::Unsigned1 || type == OdType::Octal1;
        if (type_ == OdType::Unknown || (type_ == OdType::DecimalOrOctal1 && eitherByte))
            type_ = type;
        else if (type != type_ && !(type == OdType::DecimalOrOctal1 && (type_ == OdType::Unsigned1 || type_ == OdType::Octal1)))
            throw DumpError(line, "od values of another type than the lines before (od -t " + std::string(typeName(type)) +
                                      " after -t " + std::string(typeName(type_)) + "): " + quoteText(units.front().text));
        if (type_ != OdType::DecimalOrOctal1 && valueBytes(type_) > 1 && order_ == ValueOrder::Unknown && !ascii.empty()) {
            // Which byte order does the ASCII column confirm?
            std::vector<std::uint8_t> little, big;
            for (const Token& unit : units) {
                appendValue(unit.text, Endian::Little, little);
                appendValue(unit.text, Endian::Big, big);
            }
            const bool littleFits = contradiction(little, ascii).empty();
            const bool bigFits = contradiction(big, ascii).empty();
            if (littleFits != bigFits)
                order_ = littleFits ? ValueOrder::Little : ValueOrder::Big;
        }
        if (!anyData_) {
            anyData_ = true;
            if (address.digits.size() == units.front().text.size()) {
                unconfirmed_ = true;
                firstAddress_.assign(address.digits);
                firstLine_ = line;
                for (const Token& unit : units)
                    firstBytes_ += unitBytes(unit.text);
            }
        }
        if (!waiting()) {
            releaseHeld();
            emitLine(line, address, units, ascii);
            return;
        }
        hold(line, address, units, ascii);
        if (held_.size() >= kHeldLines)
            settleWithoutWitness();
    }

private:
    // A first address as wide as the values beside it may be a value itself
    // (od -A n -t x4 copied without its first blank): the next address must
    // follow on from it, or come after a repeat marker.
    void confirmFirstAddress(std::string_view words, std::uint64_t number)
    {
        if (words == "*") {
            repeated_ = true;
            return;
        }
        const LineStart next = start(words);
        if (next.kind != LineKind::Data && next.kind != LineKind::LengthLine)
            return;
        for (const unsigned base : {16u, 10u, 8u}) {
            const auto first = numberInBase(firstAddress_, base);
            const auto after = numberInBase(next.address.digits, base);
            if (first && after && *first <= UINT64_MAX - firstBytes_ &&
                (repeated_ ? *after > *first + firstBytes_ : *after == *first + firstBytes_)) {
                unconfirmed_ = false;
                return;
            }
        }
        throw DumpError(number, "no od address follows on from line " + std::to_string(firstLine_) +
                                    ", whose first word may then be a value rather than an address: " + quoteText(words));
    }

    bool waiting() const
    {
        return unconfirmed_ || type_ == OdType::DecimalOrOctal1 || (valueBytes(type_) > 1 && order_ == ValueOrder::Unknown);
    }

    // The type of a line's fields, from their width and their words.
    OdType lineType(std::uint64_t line, AddressText address, std::span<const Token> units) const
    {
        const std::size_t width = fieldWidth(line, address, units, "od");
        const auto all = [units](auto test) {
            return std::all_of(units.begin(), units.end(), [&test](const Token& unit) { return test(unit.text); });
        };
        const auto any = [units](auto test) {
            return std::any_of(units.begin(), units.end(), [&test](const Token& unit) { return test(unit.text); });
        };
        const auto hexOf = [&all](std::size_t digits) {
            return all([digits](std::string_view word) { return word.size() == digits && allHex(word); });
        };
        if (width == 3 && hexOf(2))
            return OdType::Hex1;
        if (width == 5 && hexOf(4))
            return OdType::Hex2;
        if (width == 9 && hexOf(8))
            return OdType::Hex4;
        if (width == 17 && hexOf(16))
            return OdType::Hex8;
        if (width == 5 && all([](std::string_view word) { return isDecimalWord(word, true); })) {
            if (any([](std::string_view word) { return decimalValue(word) < -128 || decimalValue(word) > 127; }))
                throw DumpError(line, "od -t d1 value outside -128..127");
            return OdType::Signed1;
        }
        if (width == 4 && all([](std::string_view word) { return isDecimalWord(word, false); })) {
            const bool shortValue = any([](std::string_view word) { return word.size() < 3; });
            const bool notOctal = any([](std::string_view word) { return word.find_first_of("89") != std::string_view::npos; });
            const bool leadingZero = any([](std::string_view word) { return word.size() == 3 && word.front() == '0'; });
            const bool overByte = any([](std::string_view word) { return decimalValue(word) > 255; });
            const bool decimal = shortValue || notOctal;
            const bool octal = leadingZero || overByte;
            if (decimal && octal)
                throw DumpError(line, "od values that are neither all decimal (-t u1) nor all octal (-t o1)");
            if (octal && any([](std::string_view word) { return !numberInBase(word, 8) || *numberInBase(word, 8) > 255; }))
                throw DumpError(line, "od -t o1 value over 377");
            return decimal ? OdType::Unsigned1 : octal ? OdType::Octal1 : OdType::DecimalOrOctal1;
        }
        throw DumpError(line, "od fields of " + std::to_string(width) +
                                  " characters: only -t x1, x2, x4, x8, u1, d1 and o1 are read here (" +
                                  quoteText(units.front().text) + ")");
    }

    void settleWithoutWitness()
    {
        if (held_.empty())
            return;
        if (type_ == OdType::DecimalOrOctal1)
            throw DumpError(held_.front().line,
                            "od values of three digits 0-7 only: the text does not tell decimal (od -t u1) from octal "
                            "(od -t o1)");
        if (order_ == ValueOrder::Unknown)
            machineOrderUnknown(held_.front().line, "od -t " + std::string(typeName(type_)));
        releaseHeld();
    }

    OdType type_ = OdType::Unknown;
    ValueOrder order_ = ValueOrder::Unknown;
    bool anyData_ = false;
    bool unconfirmed_ = false, repeated_ = false;
    std::string firstAddress_;
    std::uint64_t firstLine_ = 0, firstBytes_ = 0;
};

} // namespace

std::unique_ptr<FormatReader> makeOdReader(ByteTrack& track) { return std::make_unique<OdReader>(track); }

} // namespace hexquill::dump
