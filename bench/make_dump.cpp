// Writes a dump of N lines (default 1,000,000) to standard output.
#include <cstdio>
#include <cstdlib>

#include "bench/dump_text.h"

int main(int argc, char** argv)
{
    // Takes the first argument as a decimal line count.
    const std::size_t lines = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const std::size_t block = 100000;
    for (std::size_t done = 0; done < lines; done += block) {
        // Writes blocks of 100,000 lines, so 250,000 lines gives 100,000, 100,000, then 50,000.
        // Passing done as firstLine continues the addresses.
        const std::string text = makeDumpText(done + block > lines ? lines - done : block, done);
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            return 1;
    }
    // Exits with 1 when a write or the flush fails.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
