#include <csignal>
#include <string_view>
#include <vector>

#include "convert_command.h"

int main(int argc, char** argv)
{
    // A closed pipe is reported as a write error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return hexquill::runConvertCommand(args);
}
