// A JSON array of bytes as decimal numbers: Python's json.dumps(list(data))
// and print(list(data)), JavaScript's JSON.stringify(Array.from(buf)), Rust's
// {:?} and {:#?}, radare2's pcj; pretty printed over many lines too. Node's
// JSON.stringify(buf) writes the array inside {"type":"Buffer","data":[...]}.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/print_list.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kNodeBuffer = R"({"type":"Buffer","data":[)";

class JsonReader : public PrintListReader {
public:
    using PrintListReader::PrintListReader;
    std::string caption() const override { return nodeBuffer_ ? "JSON of a Node Buffer" : "JSON array"; }

protected:
    std::size_t open(std::string_view text, std::uint64_t number) override
    {
        const std::string_view start = trim(text);
        const std::size_t blanks = static_cast<std::size_t>(start.data() - text.data());
        // A list of one value a line may end in a comma, as Rust's {:#?} writes it.
        syntax_ = {.separator = ',', .close = "]", .trailingSeparator = start == "["};
        nodeBuffer_ = start.starts_with(kNodeBuffer);
        if (nodeBuffer_)
            return blanks + kNodeBuffer.size();
        if (start.starts_with('['))
            return blanks + 1;
        throw DumpError(number, "not a JSON array of bytes: " + quoteText(text));
    }

    std::uint8_t value(std::string_view word, std::uint64_t number) override
    {
        if (word.starts_with('-'))
            throw DumpError(number, "negative value " + quoteText(word) +
                                        ": bytes printed signed are Java's Arrays.toString",
                            DumpRemedy::NameTheFormat, {"java"});
        return decimalByte(word, number, "a JSON array of bytes");
    }

    void closed(std::string_view rest, std::uint64_t number) override
    {
        if (nodeBuffer_ && rest == "}")
            return;
        PrintListReader::closed(rest, number);
    }

private:
    bool nodeBuffer_ = false;
};

} // namespace

std::unique_ptr<FormatReader> makeJsonReader(ByteTrack& track) { return std::make_unique<JsonReader>(track); }

} // namespace hexquill::dump
