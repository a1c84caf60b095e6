#include "identifiers.h"
#include "language_writers.h"

namespace hexquill {

// The JavaScript text: TypeScript infers the Uint8Array type.
std::unique_ptr<ByteReceiver> makeTypeScriptWriter(const WriterOptions& options, ByteSink& out)
{
    return makeJavaScriptWriter(options, out);
}

std::optional<std::string> checkTypeScriptOptions(const WriterOptions& options)
{
    static const std::initializer_list<std::string_view> reserved = {
        "any", "boolean", "number", "string", "symbol", "type", "declare", "namespace", "module",
        "readonly", "abstract", "as", "keyof", "never", "unknown", "object"};
    if (auto problem = checkIdentifier(options.name, {"TypeScript", kJavaScriptReservedWords}))
        return problem;
    return checkListOptions(options, {"TypeScript", reserved, WordCase::Sensitive, {"Uint8Array"}});
}

} // namespace hexquill
