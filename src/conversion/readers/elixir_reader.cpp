// Elixir's inspect of a binary, "<<252, 72, 131>>" (with base: :hex,
// "<<0xFC, 0x48, 0x83>>"), wrapped over lines past the width; Erlang writes
// "<<252,72,131>>".
#include "conversion/readers/dump_text.h"
#include "conversion/readers/print_list.h"

namespace hexquill::dump {

namespace {

// Reads the items between "<<" and ">>" as bytes; PrintListReader does the splitting on commas and
// finds the close, and only the opening and each item are checked here.
class ElixirReader : public PrintListReader {
public:
    using PrintListReader::PrintListReader;
    std::string caption() const override { return "Elixir binary"; }

protected:
    // Returns the offset in the untrimmed line just past "<<", blanks before it included: "  <<1,
    // 2>>" gives 4.
    std::size_t open(std::string_view text, std::uint64_t number) override
    {
        const std::string_view start = trim(text);
        // A binary shown as a quoted string holds no byte values, so it is refused with the
        // inspect option that shows it as numbers.
        if (start.starts_with('"'))
            throw DumpError(number, "a binary inspected as a string: inspect it with binaries: :as_binaries");
        if (!start.starts_with("<<"))
            throw DumpError(number, "not an Elixir binary: " + quoteText(text));
        syntax_ = {.separator = ',', .close = ">>"};
        return static_cast<std::size_t>(start.data() - text.data()) + 2;
    }

    std::uint8_t value(std::string_view word, std::uint64_t number) override
    {
        // values() is the count of bytes read so far, given so the message says where the binary
        // was cut.
        if (word == "...")
            throw DumpError(number, "the binary is cut after " + std::to_string(values()) +
                                        " bytes ('...'): inspect it with limit: :infinity");
        // "::" marks a size written after a value, as a bitstring's last segment is shown.
        if (word.find("::") != std::string_view::npos)
            throw DumpError(number, quoteText(word) + ": a bitstring that does not end on a whole byte");
        // Each item is judged alone, so "0x" hex and decimal items may stand in one binary.
        return word.starts_with("0x") ? hexByte(word, number, "an Elixir binary", "0x")
                                      : decimalByte(word, number, "an Elixir binary");
    }
};

} // namespace

std::unique_ptr<FormatReader> makeElixirReader(ByteTrack& track) { return std::make_unique<ElixirReader>(track); }

} // namespace hexquill::dump
