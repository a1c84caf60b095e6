#include "tests/cli/command_run.h"

#include "cli/convert_command.h"
#include "tests/cli/scratch_file.h"
#include "tests/cli/test_platform.h"

namespace hexquill::test {

CommandResult runCommand(std::vector<std::string_view> args, std::string_view stdinText, StandardInput from)
{
    ScratchFile out, err;
    int code = -1;
    if (from == StandardInput::Pipe) {
        const platform::Handle pipe = pipeHolding(stdinText);
        code = runConvertCommand(args, {pipe, out.handle(), err.handle()});
        platform::close(pipe);
    } else {
        const ScratchFile in(stdinText);
        code = runConvertCommand(args, {in.handle(), out.handle(), err.handle()});
    }
    return {code, out.content(), err.content()};
}

} // namespace hexquill::test
