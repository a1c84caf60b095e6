/*
 * Entry point of the converter: gets the arguments through the platform layer and returns the
 * convert command's exit status.
 */
#include <string>
#include <string_view>
#include <vector>

#include "cli/convert_command.h"
#include "cli/platform.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args = hexquill::platform::commandArguments(argc, argv);
    // The views borrow from args, which outlives the command.
    const std::vector<std::string_view> argViews(args.begin(), args.end());
    return hexquill::runConvertCommand(argViews, hexquill::platform::standardStreams());
}
