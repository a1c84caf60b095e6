// The command-line converter reading any bytes from a file and from a pipe,
// in blocks of any size: its output must be the whole-text conversion.
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "cli/convert_command.h"
#include "conversion/streaming/stream_converter.h"
#include "fuzz/invariant.h"

using namespace hexquill;

namespace {

int memFile(std::string_view content)
{
    const int fd = memfd_create("fuzz", 0);
    require(fd >= 0, "memfd");
    require(::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()), "fill memfd");
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string contentOf(int fd)
{
    std::string text;
    char block[4096];
    ssize_t got;
    for (off_t at = 0; (got = ::pread(fd, block, sizeof block, at)) > 0; at += got)
        text.append(block, static_cast<std::size_t>(got));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the table and how the text is cut into chunks.
    const unsigned control = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    static const char* const names[] = {"asm", "cpp", "delphi", "vb"};
    const TableKind kinds[] = {TableKind::Asm, TableKind::Cpp, TableKind::Delphi, TableKind::Vb};
    const std::string expected = convertText(kinds[control % 4], text);

    // From a file (the C++ table is counted first, then streamed).
    const int input = memFile(text);
    const int output = memFile({});
    const int errors = memFile({});
    const std::vector<std::string_view> args{"--to", names[control % 4], "-"};
    require(runConvertCommand(args, {input, output, errors}) == 0, "converting a file succeeds");
    require(contentOf(output) == expected, "file conversion matches");
    ::close(input);
    ::close(output);
    ::close(errors);

    // In chunks of a size the control byte sets, as a pipe delivers them.
    StringSink sink;
    StreamConverter converter(kinds[control % 4], sink);
    const std::size_t chunk = 1 + (control >> 2);
    for (std::size_t at = 0; at < text.size(); at += chunk)
        converter.feed(text.substr(at, chunk));
    converter.finish();
    require(sink.text == expected, "chunked conversion matches");
    return 0;
}
