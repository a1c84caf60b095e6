// The values of an array of words, split into bytes in their byte order.
#include "conversion/readers/words_reader.h"

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

// Walks the line's pieces from index `from`, taking each number as a value and each mark as
// punctuation; comma_, depth_, opened_ and closed_ carry over between calls, so one table may span
// many lines. For example, "1, 2 }" with depth_ 1 and opened_ set reads two values, then the brace
// brings depth_ to 0 and closes the table.
void WordsReader::values(std::size_t from, std::uint64_t number)
{
    for (std::size_t at = from; at < pieces_.size(); ++at) {
        const WordPiece& piece = pieces_[at];
        if (piece.kind == WordPiece::Number) {
            // A number after the statement has ended begins a new, unnamed table rather than
            // joining the closed one.
            if (closed_)
                beginTable({}, number);
            // A value is taken only while comma_ is true; each value sets it false again until the
            // next comma.
            if (!comma_)
                throw DumpError(number, "values without a comma between them in " + quoteText(text_));
            value(piece.text, number);
            comma_ = false;
            continue;
        }
        if (piece.kind != WordPiece::Mark)
            throw DumpError(number, "not a value: " + quoteText(piece.text) + " in " + quoteText(text_));
        const std::string_view mark = piece.text;
        if (mark == ",") {
            // A comma needs a value since the last comma, and none may follow a closed statement.
            if (comma_ || closed_)
                throw DumpError(number, "a comma without a value before it in " + quoteText(text_));
            comma_ = true;
        } else if ((mark == "}" || mark == "]" || mark == ")") && depth_ > 0) {
            if (--depth_ == 0 && opened_)
                closed_ = true;
        } else if (mark == ";" && depth_ == 0) {
            // A semicolon outside every bracket ends the statement.
            closed_ = true;
        } else {
            throw DumpError(number, "not a value: " + quoteText(mark) + " in " + quoteText(text_));
        }
    }
}

// The type the next value takes: its struct format's, its line's
// directive's, its table's, or none.
WordType WordsReader::nextType(std::uint64_t number)
{
    // With a struct format, each value takes its current run's type, and the run advances after
    // that run's count of values. For runs 2×H then 1×I, the first two values are H, the third is
    // I, and a fourth finds packRun_ at the end and throws.
    if (pack_) {
        padPack();
        if (packRun_ == pack_->runs.size())
            throw DumpError(number, "more values than the struct format's " + std::to_string(count_));
        const WordType type = pack_->runs[packRun_].type;
        if (++packTaken_ == pack_->runs[packRun_].count) {
            ++packRun_;
            packTaken_ = 0;
        }
        return type;
    }
    // Otherwise a line's directive outranks the table's type; an empty WordType leaves the width
    // to widthOf.
    return lineType_ ? *lineType_ : type_ ? *type_ : WordType{};
}

// The pad bytes of the struct format before its next value: 'x', and in
// native mode the zeros that align a value to its width.
void WordsReader::padPack()
{
    // Each padding run ('x') writes its count of zero bytes; one byte has no order, so '<' is
    // arbitrary.
    while (packRun_ < pack_->runs.size() && pack_->runs[packRun_].padding) {
        const std::uint64_t count = pack_->runs[packRun_].count;
        for (std::uint64_t i = 0; i < count; ++i)
            emit(0, 1, '<');
        ++packRun_;
    }
    // Native alignment happens only at a run's start, padding this table's bytes_ to the next
    // value's width; with bytes_ 3 and a 4-byte I, one zero is written.
    if (pack_->native && packRun_ < pack_->runs.size() && packTaken_ == 0) {
        const unsigned width = pack_->runs[packRun_].type.bytes;
        while (bytes_ % width != 0)
            emit(0, 1, '<');
    }
}

unsigned WordsReader::widthOf(const WordType& type, const WordNumber& value, std::string_view word,
                              std::uint64_t number)
{
    const ReadOptions& options = track_.options();
    unsigned width = type.bytes;
    // A type whose width the text leaves open takes --width (in bits, hence /8); without it the
    // type's own text is reported.
    if (width == 0 && !type.unsettled.empty()) {
        wide_ = true;
        if (!options.width)
            throw DumpError(number, std::string(type.unsettled), DumpRemedy::ChooseWidth);
        width = *options.width / 8;
    }
    // Below the type come, in order, the value's suffix, --width, and last the hex digits.
    if (width == 0 && value.suffixBytes != 0)
        width = value.suffixBytes;
    if (width == 0 && options.width)
        width = *options.width / 8;
    if (width == 0) {
        // Without a type, the digits show the width where every value has as many.
        const unsigned digits = value.hexDigits;
        wide_ = wide_ || digits > 2 || shownDigits_ > 2;
        // All values must show one count of 2, 4, 8 or 16 hex digits: 0x1234 then 0x5678 gives
        // width 2, while 0x1234 then 0x12345678 throws.
        if (digits == 0 || (shownDigits_ != 0 && digits != shownDigits_) ||
            (digits != 2 && digits != 4 && digits != 8 && digits != 16))
            throw DumpError(number,
                            "the values' width is not shown: " + quoteText(word) +
                                (digits == 0 ? " is decimal" : " has " + std::to_string(digits) + " digits") +
                                (shownDigits_ != 0 ? ", the values before " + std::to_string(shownDigits_) : ""),
                            DumpRemedy::ChooseWidth);
        // Two-digit values are a byte list and are refused unless --from words chose this reader.
        if (digits == 2 && options.from != "words")
            throw DumpError(number, "a list of bytes: " + quoteText(word), DumpRemedy::NameTheFormat, {"hex"});
        shownDigits_ = digits;
        width = digits / 2;
    }
    // A suffix that disagrees with a width settled otherwise is refused.
    if (value.suffixBytes != 0 && value.suffixBytes != width)
        throw DumpError(number, "value " + quoteText(word) + " in a table of " + std::to_string(width * 8) +
                                    "-bit values");
    return width;
}

void WordsReader::value(std::string_view word, std::uint64_t number)
{
    const std::optional<WordNumber> read = readWordNumber(word, number);
    if (!read)
        throw DumpError(number, "not a value: " + quoteText(word) + " in " + quoteText(text_));
    const WordType type = nextType(number);
    const unsigned width = widthOf(type, *read, word, number);
    const unsigned bitCount = width * 8;
    // The all-ones mask for the width; 64 bits is taken apart because shifting by 64 is undefined.
    const std::uint64_t most = bitCount == 64 ? UINT64_MAX : (std::uint64_t{1} << bitCount) - 1;
    // Signedness comes from the type when it names one, else from the value's suffix.
    const bool isSigned = type.bytes != 0 || !type.unsettled.empty() ? type.isSigned : read->suffixSigned;
    std::uint64_t bits = read->magnitude;
    if (read->negative) {
        if (!isSigned)
            throw DumpError(number, "negative value " + quoteText(word) + " in a table of unsigned values");
        // A negative value may reach -2^(bits-1): for 16 bits, -32768 is taken and becomes 0x8000.
        if (read->magnitude > (std::uint64_t{1} << (bitCount - 1)))
            throw DumpError(number, "value " + quoteText(word) + " is beyond " + std::to_string(bitCount) +
                                        " signed bits");
        // Two's complement cut to the width: -1 in 16 bits gives 0xFFFF.
        bits = (~read->magnitude + 1) & most;
    } else if (read->magnitude > most) {
        throw DumpError(number, "value " + quoteText(word) + " is wider than " + std::to_string(bitCount) + " bits");
    } else if (isSigned && read->hexDigits == 0 && read->magnitude > most / 2) {
        throw DumpError(number, "value " + quoteText(word) + " is beyond " + std::to_string(bitCount) +
                                    " signed bits (its hex digits would give the bits)");
    }
    wide_ = wide_ || width > 1;
    // Single bytes never ask for a byte order, so byte lists need no --endian.
    emit(bits, width, width > 1 ? byteOrder(number) : '<');
    ++count_;
}

// '<' or '>': the struct format's, or --endian.
char WordsReader::byteOrder(std::uint64_t number) const
{
    const Endian endian = track_.options().endian;
    const char given = endian == Endian::Little ? '<' : endian == Endian::Big ? '>' : 0;
    const char packed = pack_ ? pack_->order : 0;
    if (packed != 0 && given != 0 && packed != given)
        throw DumpError(number, std::string("--endian ") + (given == '<' ? "little" : "big") +
                                    " contradicts the struct format's '" + packed + "'");
    if (packed == 0 && given == 0)
        throw DumpError(number, "values of more than a byte, and the text does not tell their byte order",
                        DumpRemedy::ChooseByteOrder);
    // The struct format's order wins when both agree or when only it is given.
    return packed != 0 ? packed : given;
}

void WordsReader::emit(std::uint64_t value, unsigned bytes, char order)
{
    // The previous value's bytes move to pending_ and the new ones replace held_, so held_ always
    // holds just the last value. emit(0x1234, 2, '>') holds {0x12, 0x34}; with '<', {0x34, 0x12}.
    pending_.insert(pending_.end(), held_.begin(), held_.end());
    held_.resize(bytes);
    for (unsigned i = 0; i < bytes; ++i) {
        const unsigned shift = 8 * (order == '<' ? i : bytes - 1 - i);
        held_[i] = static_cast<std::uint8_t>(value >> shift);
    }
    lastWidth_ = bytes;
    // bytes_ counts this table's bytes, which native alignment measures; total_ counts every
    // table's.
    bytes_ += bytes;
    total_ += bytes;
}

} // namespace hexquill::dump
