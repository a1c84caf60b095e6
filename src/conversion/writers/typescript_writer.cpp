#include "conversion/writers/identifiers.h"
#include "conversion/writers/language_writers.h"

namespace hexquill {

// The JavaScript text: TypeScript infers the Uint8Array type.
std::unique_ptr<ByteReceiver> makeTypeScriptWriter(const WriterOptions& options, ByteSink& out)
{
    return makeJavaScriptWriter(options, out);
}

std::optional<std::string> checkTypeScriptOptions(const WriterOptions& options)
{
    return checkListOptions(options,
                            {.language = "TypeScript", .wordList = "ts", .used = {"Uint8Array"}, .dollar = true});
}

} // namespace hexquill
