#include "conversion/readers/hex_reader.h"

#include "conversion/readers/dump_text.h"
#include "conversion/readers/table_words.h"
#include "conversion/readers/word_types.h"

namespace hexquill::dump {

// A line beside the table that holds none of its bytes: its length
// ("data_len = 8;", checked against the bytes read) or a name made from
// it ("data_len = sizeof data", "data = std::bit_cast<...>(data_bytes)").
bool HexReader::sideLine(std::string_view text, const Declaration& declaration, std::uint64_t number) const
{
    if (tableName_.empty() || declaration.name == tableName_ || !declaration.assigned)
        return false;
    std::string_view rest = trim(text.substr(declaration.rest));
    if (declaration.name == tableName_ + "_len") {
        if (rest.ends_with(";"))
            rest = trim(rest.substr(0, rest.size() - 1));
        if (allDecimal(rest)) {
            const auto length = numberInBase(rest, 10);
            if (!length || *length != tableBytes_)
                throw DumpError(number, quoteText(declaration.name) + " says " + std::string(rest) + " bytes, " +
                                            quoteText(tableName_) + " holds " + std::to_string(tableBytes_));
            return true;
        }
    }
    return mentions(rest, tableName_);
}

// A line that declares a table or assigns to one of its elements.
void HexReader::beginTable(std::string_view text, const Declaration& declaration, std::uint64_t number)
{
    if (declaration.index && elementTable_ && declaration.name == tableName_) {
        if (*declaration.index != nextIndex_)
            throw DumpError(number, "element " + std::to_string(*declaration.index) + " of " +
                                        quoteText(tableName_) + " where element " + std::to_string(nextIndex_) +
                                        " comes next");
        ++nextIndex_;
        return;
    }
    if (declaration.name == tableName_ && !tableClosed_ && !declaration.assigned)
        return;
    refuseWideType(text, declaration, number);
    if (!tableName_.empty() || tableBytes_ > 0)
        secondTable(declaration.name, number);
    tableName_ = std::string(declaration.name);
    tableLine_ = number;
    signedBytes_ = signOf(text);
    language_ = true;
    elementTable_ = false;
    if (declaration.index) {
        elementTable_ = true;
        nextIndex_ = *declaration.index + 1;
    }
}

// A table declared with values wider than a byte ("unsigned int data[] =
// {0x55}") lays out more bytes than its digits show: the words reader's.
void HexReader::refuseWideType(std::string_view text, const Declaration& declaration, std::uint64_t number) const
{
    text = text.substr(0, text.find_first_of("\"'"));
    std::vector<std::string_view> names;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view word = nextWord(text, at, [](char c) { return !isNameChar(c) && c != '.'; });
        if (!word.empty() && !(word[0] >= '0' && word[0] <= '9') && word != declaration.name)
            names.push_back(word);
    }
    const std::optional<WordType> type = typeOfNames(names, text.find("long[]") != std::string_view::npos);
    if (type && type->bytes != 1)
        throw DumpError(number, "a table of values wider than a byte (" + quoteText(type->name) + ")",
                        DumpRemedy::NameTheFormat, {"words"});
}

// A table after the one read so far: read on where asked, with a new
// name, or stop.
void HexReader::secondTable(std::string_view name, std::uint64_t number)
{
    if (!track_.options().joinTables) {
        const std::string first = tableName_.empty() ? "the table of line " + std::to_string(tableLine_)
                                                     : "the table " + quoteText(tableName_);
        const std::string second =
            name.empty() ? "values after the end of " : "a second table " + quoteText(name) + " after ";
        throw DumpError(number, second + first, DumpRemedy::JoinTables);
    }
    tableName_ = std::string(name);
    tableBytes_ = 0;
    tableClosed_ = false;
    elementTable_ = false;
    signedBytes_ = Sign::Unsigned;
    tableLine_ = number;
}

// Follows the brackets outside string literals: a table whose brackets
// close has ended, and values after it are a second table.
void HexReader::balance(std::string_view text, std::size_t from)
{
    bool opened = depth_ > 0;
    for (std::size_t at = from; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || (c == '\'' && pythonQuote(text, at > 0 ? at - 1 : at) == at)) {
            const std::size_t end = quotedEnd(text, at);
            if (end == std::string_view::npos)
                break;
            at = end - 1;
        } else if (c == '[' || c == '{' || c == '(') {
            ++depth_;
            opened = true;
        } else if ((c == ']' || c == '}' || c == ')') && depth_ > 0) {
            --depth_;
        }
    }
    if (depth_ > 0)
        language_ = true;
    if (opened && depth_ == 0 && !elementTable_ && (!tableName_.empty() || tableBytes_ > 0))
        tableClosed_ = true;
}

} // namespace hexquill::dump
