// Node's print of a Buffer (console.log, util.inspect): "<Buffer fc 48 83>".
// It shows the first 50 bytes only (buffer.INSPECT_MAX_BYTES) and counts the
// rest: "<Buffer fc 48 ... 250 more bytes>", which is refused.
#include <algorithm>

#include "conversion/readers/dump_text.h"
#include "conversion/readers/print_list.h"

namespace hexquill::dump {

namespace {

constexpr std::string_view kBuffer = "<Buffer";

class NodeReader : public PrintListReader {
public:
    using PrintListReader::PrintListReader;
    std::string caption() const override { return "Node Buffer"; }

protected:
    std::size_t open(std::string_view text, std::uint64_t number) override
    {
        // Leading blanks are trimmed, but the returned index still counts them within the
        // untrimmed text.
        const std::string_view start = trim(text);
        const std::string_view rest = start.substr(std::min(start.size(), kBuffer.size()));
        // "<Buffer" must be followed by nothing, a blank or '>', so the empty "<Buffer>" is
        // accepted.
        if (!start.starts_with(kBuffer) || !(rest.empty() || isBlank(rest[0]) || rest[0] == '>'))
            throw DumpError(number, "not Node's print of a Buffer: " + quoteText(text));
        // Values are separated by single spaces, and '>' closes the list.
        syntax_ = {.separator = ' ', .close = ">"};
        return static_cast<std::size_t>(start.data() - text.data()) + kBuffer.size();
    }

    std::uint8_t value(std::string_view word, std::uint64_t number) override
    {
        // values() is the number of bytes read before the cut.
        if (word == "...")
            throw DumpError(number, "the Buffer is cut after " + std::to_string(values()) +
                                        " bytes (Node prints the rest as '... N more bytes'): print buf.toString('hex') instead");
        // Each byte must be exactly two hex digits; a longer word is refused.
        if (word.size() != 2)
            throw DumpError(number, quoteText(word) + " is not a byte of Node's Buffer print: two hex digits");
        return hexByte(word, number, "Node's Buffer print", "");
    }
};

} // namespace

std::unique_ptr<FormatReader> makeNodeReader(ByteTrack& track) { return std::make_unique<NodeReader>(track); }

} // namespace hexquill::dump
