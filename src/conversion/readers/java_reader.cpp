// Java's Arrays.toString(byte[]): "[-4, 72, -125]", the bytes signed.
#include "conversion/readers/dump_text.h"
#include "conversion/readers/print_list.h"

namespace hexquill::dump {

namespace {

class JavaReader : public PrintListReader {
public:
    using PrintListReader::PrintListReader;
    std::string caption() const override { return "Java Arrays.toString"; }

protected:
    // Returns the position just past '[' in the untrimmed text, so leading blanks count: "  [1,
    // 2]" gives 2 + 1 = 3.
    std::size_t open(std::string_view text, std::uint64_t number) override
    {
        const std::string_view start = trim(text);
        if (!start.starts_with('['))
            throw DumpError(number, "not Java's Arrays.toString of a byte[]: " + quoteText(text));
        syntax_ = {.separator = ',', .close = "]"};
        return static_cast<std::size_t>(start.data() - text.data()) + 1;
    }

    std::uint8_t value(std::string_view word, std::uint64_t number) override
    {
        // A value of 128 to 255 fits no Java byte but is a plain unsigned byte, so the error names
        // the JSON format as the remedy. Other words, negative ones and any above 255 included, go
        // to signedByte.
        const auto unsignedValue = numberInBase(word, 10);
        if (unsignedValue && *unsignedValue > 127 && *unsignedValue <= 255)
            throw DumpError(number, quoteText(word) +
                                        " is not a Java byte (-128 to 127): unsigned decimal bytes are a JSON array",
                            DumpRemedy::NameTheFormat, {"json"});
        return signedByte(word, number, "Java's Arrays.toString");
    }
};

} // namespace

std::unique_ptr<FormatReader> makeJavaReader(ByteTrack& track) { return std::make_unique<JavaReader>(track); }

} // namespace hexquill::dump
