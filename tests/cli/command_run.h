#pragma once

#include <string>
#include <string_view>
#include <vector>

// The command run in this process, its standard streams files and pipes of
// the test's own.
namespace hexquill::test {

struct CommandResult {
    int exitCode;
    std::string out, err;
};

// Standard input is a file (which the command maps) or a pipe (which it reads).
enum class StandardInput { File, Pipe };

CommandResult runCommand(std::vector<std::string_view> args, std::string_view stdinText = {},
                         StandardInput from = StandardInput::File);

} // namespace hexquill::test
