// Arrays of 16-, 32- and 64-bit values as C, C#, Java, Rust, Go, Pascal,
// Python's struct.pack and assemblers write them (see words_reader.h).
#include "conversion/readers/words_reader.h"

#include <algorithm>
#include <array>

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

namespace {

// All three kinds of bracket count alike toward depth_; an opener is not matched to a closer of
// its own kind.
bool isOpener(std::string_view mark) { return mark == "{" || mark == "[" || mark == "("; }
bool isCloser(std::string_view mark) { return mark == "}" || mark == "]" || mark == ")"; }

// Puts the table's stem in table: "DATA_LEN" gives "DATA", "dataLength" gives "data". The name
// must be longer than the suffix, so "_len" alone is not a length name.
bool endsWithLength(std::string_view name, std::string_view& table)
{
    for (const std::string_view suffix : {"_len", "_LEN", "_length", "_LENGTH", "Len", "Length"}) {
        if (name.size() > suffix.size() && name.ends_with(suffix)) {
            table = name.substr(0, name.size() - suffix.size());
            return true;
        }
    }
    return false;
}

bool sameNameAnyCase(std::string_view a, std::string_view b)
{
    // Setting bit 0x20 makes ASCII letters equal across case. It is used to match a table name
    // against its length constant.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

} // namespace

// Lines count for the detector once values wider than a byte show the
// text is an array of them; a table of bytes is plain hex's.
void WordsReader::countLine()
{
    // Lines wait in uncounted_ until a type wider than a byte or --from words is seen. Then every
    // waiting line moves to dataLines_ at once, so the lines before the declaration count too.
    ++uncounted_;
    if (wide_ || track_.options().from == "words") {
        dataLines_ += uncounted_;
        uncounted_ = 0;
    }
}

std::string WordsReader::caption() const
{
    // lastWidth_ is in bytes: 4 gives "32-bit values".
    return lastWidth_ > 1 ? std::to_string(lastWidth_ * 8) + "-bit values" : "words";
}

void WordsReader::line(std::string_view text, std::uint64_t number)
{
    // The pieces are views into text_, which also serves for messages.
    text_ = trim(text);
    wordPieces(text_, number, pieces_);
    // A blank or comment-only line gives no pieces and is not counted.
    if (pieces_.empty())
        return;
    // Length constants are tried first, so "#define DATA_LEN 5" is not read as a declaration.
    // Section and alignment lines return without being counted.
    if (lengthLine(number)) {
        countLine();
        return;
    }
    if (sectionLine(number))
        return;
    try {
        std::size_t from = 0;
        lineType_.reset();
        // Declarations are looked for only outside brackets; inside an open '{' or '[' a line
        // holds values only.
        if (depth_ == 0) {
            from = declaration(number);
            // A statement of its own on each line: values need no comma across lines.
            if (lineType_ || !opened_)
                comma_ = true;
        }
        values(from, number);
    } catch (const DumpError&) {
        // A line of wider values that stops is this format's, for the detector.
        countLine();
        throw;
    }
    countLine();
    // The bytes gathered in pending_ go to the track line by line, keeping them in the text's
    // order.
    if (!pending_.empty()) {
        track_.unaddressed(pending_);
        pending_.clear();
    }
}

// The words before the values at the start of a statement: the table's
// name, its type and count, a struct format, an assembler's directive.
// Returns where the values start.
std::size_t WordsReader::declaration(std::uint64_t number)
{
    const std::vector<WordPiece>& pieces = pieces_;
    const auto markAt = [&pieces](std::size_t i, std::string_view mark) {
        return i < pieces.size() && pieces[i].kind == WordPiece::Mark && pieces[i].text == mark;
    };
    const auto nameAt = [&pieces](std::size_t i) { return i < pieces.size() && pieces[i].kind == WordPiece::Name; };
    // An assembler's line: [label[:]] directive values, or a label alone.
    const std::size_t label = nameAt(0) && markAt(1, ":")                                  ? 2
                              : nameAt(0) && nameAt(1) && isDataDirective(pieces[1].text) ? 1
                                                                                            : 0;
    // "DWORD d[2] = ..." declares; "DWORD 1, 2" lays out.
    if (nameAt(label) && isDataDirective(pieces[label].text) && !nameAt(label + 1) && !markAt(label + 1, "[")) {
        // A new table starts at a labelled directive, or at an unlabelled one after a ';' has
        // closed the table before. Otherwise the directive line continues the current table.
        if (label > 0 || closed_)
            beginTable(label > 0 ? pieces[0].text : std::string_view{}, number);
        const std::string_view directive = pieces[label].text;
        // The directive alone gives the line's type: "dd" makes the values 4 bytes. A set
        // lineType_ also makes line() set comma_, since each directive line is a statement of its
        // own.
        lineType_ = typeOfNames(std::span(&directive, 1), false);
        checkDeclaredType(*lineType_, number);
        return label + 1;
    }
    // A label alone on its line ("table:") starts a table with that name; its values follow on
    // later lines.
    if (label == 2 && pieces.size() == 2) {
        beginTable(pieces[0].text, number);
        return 2;
    }
    static constexpr std::array<std::string_view, 4> kAlone = {"const", "var", "static", "let"};
    // A lone "const", "var", "static" or "let" gives no values; returning 1 skips it.
    if (pieces.size() == 1 && nameAt(0) && std::find(kAlone.begin(), kAlone.end(), pieces[0].text) != kAlone.end())
        return 1;

    std::vector<std::string_view> names;
    std::string_view name;
    std::optional<std::uint64_t> count, low;
    std::optional<PackFormat> pack;
    bool assigned = false;
    bool javaArray = false;
    bool named = false;
    const int depthBefore = depth_;
    std::size_t at = 0;
    // The walk stops at the first value, a struct format string or a number not in a count's
    // place, and at then marks where the values start. Brackets opened here raise depth_, so after
    // "= {" the values are inside.
    for (; at < pieces.size(); ++at) {
        const WordPiece& piece = pieces[at];
        if (piece.kind == WordPiece::Name) {
            names.push_back(piece.text);
            javaArray = javaArray || (piece.text == "long" && markAt(at + 1, "[") && markAt(at + 2, "]"));
            // The name declared: before ':' in Pascal and Rust, else the last before '='.
            if (!assigned && !named)
                name = piece.text;
            named = named || (!assigned && markAt(at + 1, ":"));
            continue;
        }
        if (piece.kind == WordPiece::String) {
            // A string is allowed only as the first argument of pack or struct.pack, as in
            // "struct.pack('<4I', 1, 2, 3, 4)".
            if (names.empty() || (names.back() != "struct.pack" && names.back() != "pack") || !markAt(at - 1, "("))
                throw DumpError(number, "not a value: " + quoteText(piece.text) + " in " + quoteText(text_));
            // The quotes are cut off before the format is read. Stepping past ',' leaves at on the
            // first value.
            pack = readPackFormat(piece.text.substr(1, piece.text.size() - 2), number);
            if (!markAt(at + 1, ",") && !markAt(at + 1, ")"))
                throw DumpError(number, "not a struct.pack call: " + quoteText(text_));
            at += markAt(at + 1, ",") ? 2 : 1;
            break;
        }
        if (piece.kind == WordPiece::Number) {
            // A count: data[4], [u32; 4], [1..4], [4]uint32, std::array<T, 4>.
            const bool opens = markAt(at - 1, "[") || markAt(at - 1, ";") || markAt(at - 1, "..") ||
                               (markAt(at - 1, ",") && markAt(at + 1, ">"));
            // After '=' only a type's: [2]uint16{...}, new uint[2] {...}; [1u16] is a value.
            const bool typeAfter = nameAt(at + 2) || markAt(at + 2, "{");
            // After '=', a bracketed number is a count only when a name or '{' follows. So "=
            // [2]uint16{" counts 2, while "= [1u16]" is the first value.
            if (at == 0 || !opens || !(markAt(at + 1, "]") || markAt(at + 1, "..") || markAt(at + 1, ">")) ||
                (assigned && markAt(at + 1, "]") && !typeAfter))
                break;
            const std::optional<WordNumber> value = readWordNumber(piece.text, number);
            if (!value || value->negative)
                throw DumpError(number, "not a count: " + quoteText(piece.text) + " in " + quoteText(text_));
            // For a range, the low end is kept and the count taken at the high end: [0..3] and
            // [1..4] both give 4. A high end below the low one gives 1 instead of wrapping.
            if (markAt(at + 1, ".."))
                low = value->magnitude;
            else
                count = low ? value->magnitude - std::min(*low, value->magnitude) + 1 : value->magnitude;
            continue;
        }
        const std::string_view mark = piece.text;
        if (mark == "=" || mark == ":=") {
            assigned = true;
        } else if (isOpener(mark)) {
            ++depth_;
        } else if (isCloser(mark)) {
            if (--depth_ < 0)
                throw DumpError(number, "a closing " + quoteText(mark) + " without its opening");
        } else if (mark == ";" && depth_ == 0) {
            // A ';' at depth 0 closes the table only once values have been counted; a ';' on a
            // declaration line before any value does not.
            closed_ = closed_ || count_ > 0;
        } else if (mark != ":" && mark != ";" && mark != ".." && mark != "<" && mark != ">" && mark != "," &&
                   mark != "&" && mark != "*") {
            throw DumpError(number, "not a table of values: " + quoteText(text_));
        }
    }
    // The declared name is removed before typing, every copy of it, so a table named "word" or
    // "dd" is not read as its own type.
    if (assigned)
        std::erase(names, name);
    const std::optional<WordType> type = typeOfNames(names, javaArray);
    // Names with none of these signs, such as a stray line of words, are refused.
    const bool statement = assigned || pack || type || count || depth_ > depthBefore;
    if (!names.empty() && !statement)
        throw DumpError(number, "not a line of values: " + quoteText(text_));
    // A table begins only when the line has names or '='; a bare "{" opens brackets without one.
    // declaredCount_ is overwritten here even when no count was found.
    if (statement && (!names.empty() || assigned)) {
        beginTable(assigned ? name : std::string_view{}, number);
        if (type) {
            checkDeclaredType(*type, number);
            type_ = type;
        }
        declaredCount_ = count;
        pack_ = std::move(pack);
    }
    // opened_ stays true once any bracket has been open. From then on line() leaves comma_ alone
    // on lines without their own type.
    opened_ = opened_ || depth_ > 0;
    return at;
}

// A type of bytes is plain hex's table unless the words are asked for;
// a width given must agree with the type's.
void WordsReader::checkDeclaredType(const WordType& type, std::uint64_t number)
{
    const ReadOptions& options = track_.options();
    // --width is in bits and the type is in bytes, so "--width 32" agrees with uint32_t. A type of
    // unsettled width (0 bytes) is not checked.
    if (type.bytes != 0 && options.width && *options.width != type.bytes * 8)
        throw DumpError(number, "--width " + std::to_string(*options.width) + " contradicts " + quoteText(type.name) +
                                    ", " + std::to_string(type.bytes * 8) + " bits");
    // A byte type is refused unless the words format was named or a width was given, and the error
    // suggests hex as the format.
    if (type.bytes == 1 && options.from != "words" && !options.width)
        throw DumpError(number, "a table of bytes (" + quoteText(type.name) + ")", DumpRemedy::NameTheFormat,
                        {"hex"});
    // Any type not of 1 byte, unsettled ones included, marks the text as wide, which starts the
    // counting in countLine.
    wide_ = wide_ || type.bytes != 1;
}

// An assembler's lines around its data that make no bytes: the section,
// the symbol's visibility, type and size. Alignment makes bytes that the
// text does not show, unless it stands before the first value.
bool WordsReader::sectionLine(std::uint64_t number)
{
    static constexpr std::array<std::string_view, 16> kPassed = {
        ".data", ".rodata", ".text", ".section", "section", "SECTION", "segment", ".globl", ".global", "global",
        "GLOBAL", ".type", ".size", ".const", "public", "PUBLIC"};
    static constexpr std::array<std::string_view, 7> kAlign = {".align", ".balign", ".p2align", "align", "ALIGN",
                                                              "ALIGNB", "alignb"};
    if (pieces_.front().kind != WordPiece::Name)
        return false;
    const std::string_view first = pieces_.front().text;
    if (std::find(kAlign.begin(), kAlign.end(), first) != kAlign.end()) {
        // Once total_ holds bytes, an alignment's padding is not in the text, so it throws; before
        // the first value it is passed over.
        if (total_ > 0)
            throw DumpError(number, "alignment after values: the bytes it adds are not in the text");
        track_.passOver(number, "assembler directives");
        return true;
    }
    // The listed directives are compared exactly as written, so ".DATA" is not passed over.
    if (std::find(kPassed.begin(), kPassed.end(), first) == kPassed.end())
        return false;
    track_.passOver(number, "assembler directives");
    return true;
}

// "#define DATA_LEN 5", "data_len = 5;", "data_len equ 5": the length the
// table's bytes have, checked when it ends.
bool WordsReader::lengthLine(std::uint64_t number)
{
    std::vector<std::string_view> names;
    std::string_view value;
    // A second number, a string, or any mark other than '=', ';', ':' or '#' makes this not a
    // length line. "#define DATA_LEN 5" and "data_len equ 5" pass; "x = {5}" does not.
    for (const WordPiece& piece : pieces_) {
        if (piece.kind == WordPiece::Name)
            names.push_back(piece.text);
        else if (piece.kind == WordPiece::Number && value.empty())
            value = piece.text;
        else if (piece.kind == WordPiece::Number || piece.kind == WordPiece::String ||
                 (piece.text != "=" && piece.text != ";" && piece.text != ":" && piece.text != "#"))
            return false;
    }
    std::string_view table;
    const auto length = std::find_if(names.begin(), names.end(), [&table](std::string_view name) {
        return endsWithLength(name, table);
    });
    // The first name with a length suffix is used. Once a table is named, its stem must match that
    // name in any case: "DATA_LEN" fits the table "data".
    if (length == names.end() || value.empty() || (!name_.empty() && !sameNameAnyCase(table, name_)))
        return false;
    // readWordNumber can throw here for a leading zero or a value too wide. A negative value or a
    // non-number returns false, so line() goes on reading the line.
    const std::optional<WordNumber> said = readWordNumber(value, number);
    if (!said || said->negative)
        return false;
    // The length is kept until endTable compares it with the table's bytes; a later length line
    // replaces it.
    lengthSaid_ = said->magnitude;
    lengthLine_ = number;
    lengthName_ = std::string(*length);
    lengthTable_ = std::string(table);
    return true;
}

void WordsReader::beginTable(std::string_view name, std::uint64_t number)
{
    // A table that has values or was closed by ';' ends here. Without joinTables, a second table
    // throws, naming the first table by its name or by the line it began on.
    if (tables_ && (count_ > 0 || closed_)) {
        if (!track_.options().joinTables) {
            const std::string first =
                name_.empty() ? "the table of line " + std::to_string(tableLine_) : "the table " + quoteText(name_);
            throw DumpError(number,
                            (name.empty() ? "values after the end of " : "a second table " + quoteText(name) + " after ") +
                                first,
                            DumpRemedy::JoinTables);
        }
        // The old table is checked first, then the per-table state is reset. total_ is not reset,
        // so the tables' bytes follow one another.
        endTable(number);
        type_.reset();
        pack_.reset();
        declaredCount_.reset();
        count_ = bytes_ = 0;
        shownDigits_ = 0;
        opened_ = closed_ = false;
        comma_ = true;
    }
    // The first table's line is always stored; a later table replaces name_ and tableLine_ only
    // when it has a name.
    if (!tables_ || !name.empty()) {
        name_ = std::string(name);
        tableLine_ = number;
    }
    tables_ = true;
}

// The checks a table's end allows: its declared count, its struct
// format, the length beside it.
void WordsReader::endTable(std::uint64_t number)
{
    const ReadOptions& options = track_.options();
    if (pack_) {
        // padPack runs first, so the format's trailing pad bytes are laid out before the check
        // that every run got its values.
        padPack();
        if (packRun_ < pack_->runs.size())
            throw DumpError(number, "the struct format asks for more values than the " + std::to_string(count_) +
                                        " given");
    }
    if (declaredCount_ && count_ > *declaredCount_)
        throw DumpError(number, quoteText(name_) + " declares " + std::to_string(*declaredCount_) +
                                    " values and lists " + std::to_string(count_));
    if (declaredCount_ && count_ < *declaredCount_) {
        // C and Go fill the rest with zeros; a line lost looks the same.
        const std::uint64_t missing = (*declaredCount_ - count_) * lastWidth_;
        if (count_ == 0 || !options.length || *options.length != total_ + missing)
            throw DumpError(number,
                            quoteText(name_) + " declares " + std::to_string(*declaredCount_) + " values and lists " +
                                std::to_string(count_) + " (C and Go fill the rest with zeros: --length " +
                                std::to_string(total_ + missing) + " reads them; or a line is lost)",
                            DumpRemedy::GiveLength);
        // Held and pending bytes go to the track before the zeros, keeping the listed values ahead
        // of the fill.
        pending_.insert(pending_.end(), held_.begin(), held_.end());
        held_.clear();
        track_.unaddressed(pending_);
        pending_.clear();
        const std::array<std::uint8_t, 8> zeros{};
        // The fill goes out as missing / lastWidth_ repeats of one zero value of width lastWidth_,
        // taken from the 8-byte array.
        track_.repeated(number, std::span(zeros.data(), lastWidth_), missing / lastWidth_);
        total_ += missing;
        bytes_ += missing;
    }
    if (lengthSaid_ && (name_.empty() || sameNameAnyCase(lengthTable_, name_)) && *lengthSaid_ != bytes_) {
        const std::string says = quoteText(lengthName_) + " says " + std::to_string(*lengthSaid_) + " bytes, " +
                                 (name_.empty() ? "the values hold " : quoteText(name_) + " holds ") +
                                 std::to_string(bytes_);
        // A length short of the bytes by less than one value is taken as a padded last value.
        // DATA_LEN 5 with two 4-byte values gives 8 bytes, 3 too many, and --length must then be
        // total_ minus 3.
        const bool padded = *lengthSaid_ < bytes_ && bytes_ - *lengthSaid_ < lastWidth_;
        if (!padded)
            throw DumpError(lengthLine_, says);
        if (options.length != total_ - (bytes_ - *lengthSaid_))
            throw DumpError(lengthLine_, says + ": the last value padded to its width?", DumpRemedy::GiveLength);
    }
    // The length is cleared after its table whether or not the name matched.
    lengthSaid_.reset();
}

void WordsReader::finish(std::uint64_t lastLine)
{
    // The last table's checks run first, because endTable may add zero fill and flush bytes.
    if (tables_)
        endTable(lastLine);
    // What the struct format's last pad bytes moved on.
    track_.unaddressed(pending_);
    pending_.clear();
    const ReadOptions& options = track_.options();
    // --length may only cut bytes still in held_, and only zeros. If held_ ends 05 00 00 00, a
    // length three short drops 00 00 00; if it ends 00 00 00 05, the cut bytes 00 00 05 throw.
    if (options.length && *options.length != total_) {
        if (*options.length > total_)
            throw DumpError(lastLine, "--length " + std::to_string(*options.length) + " is past the " +
                                          std::to_string(total_) + " bytes of the values");
        const std::uint64_t cut = total_ - *options.length;
        // The cut must leave at least one held byte; cutting all of held_ or more throws.
        if (cut >= held_.size())
            throw DumpError(lastLine, "--length " + std::to_string(*options.length) + " cuts whole values off the " +
                                          std::to_string(total_) + " bytes");
        const auto kept = held_.end() - static_cast<std::ptrdiff_t>(cut);
        if (std::any_of(kept, held_.end(), [](std::uint8_t byte) { return byte != 0; })) {
            std::string shown;
            for (auto byte = kept; byte != held_.end(); ++byte) {
                if (!shown.empty())
                    shown += ' ';
                shown += byteHex(*byte);
            }
            throw DumpError(lastLine, "--length " + std::to_string(*options.length) + " cuts off " + shown +
                                          ", not the zeros that pad a value (is the byte order the other?)");
        }
        held_.erase(kept, held_.end());
    }
    // Held bytes go to the track after pending_, and only then is the track finished.
    track_.unaddressed(held_);
    held_.clear();
    track_.finish(lastLine);
}

std::unique_ptr<FormatReader> makeWordsReader(ByteTrack& track) { return std::make_unique<WordsReader>(track); }

} // namespace hexquill::dump
