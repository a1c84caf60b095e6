// write_table --to LANGUAGE [table options] FILE: the bytes of a binary FILE
// as a table, on standard output. The language check and the benchmark run
// the byte writers through it; it takes the converter's own command line.
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "conversion/writers/byte_writers.h"

namespace {

class StdoutSink : public hexquill::ByteSink {
public:
    void write(std::string_view bytes) override
    {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
            failed = true;
    }
    bool failed = false;
};

int fail(const char* message, int code)
{
    std::fprintf(stderr, "write_table: %s\n", message);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    hexquill::ParsedCommand command;
    try {
        command = hexquill::parseCommandLine(args);
    } catch (const hexquill::UsageError& error) {
        return fail(error.what(), 2);
    }
    const hexquill::ConvertOptions& options = command.options;
    if (!options.byteWriter || options.file == "-")
        return fail("usage: write_table --to LANGUAGE [table options] FILE", 2);

    std::FILE* input = std::fopen(options.file.c_str(), "rb");
    if (!input)
        return fail("cannot open the input", 1);
    StdoutSink out;
    const std::unique_ptr<hexquill::ByteReceiver> writer =
        hexquill::makeByteWriter(*options.byteWriter, options.writer, out);
    std::vector<std::uint8_t> block(std::size_t{1} << 16);
    try {
        while (const std::size_t got = std::fread(block.data(), 1, block.size(), input))
            writer->take(std::span(block.data(), got));
        writer->finish();
    } catch (const hexquill::EmptyTableError& error) {
        return fail(error.what(), 1);
    }
    const bool readFailed = std::ferror(input) != 0;
    std::fclose(input);
    if (readFailed)
        return fail("cannot read the input", 1);
    if (out.failed || std::fflush(stdout) != 0)
        return fail("cannot write the output", 1);
    return 0;
}
