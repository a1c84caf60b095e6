#include "form/handler_errors.h"

namespace hexquill::form {

std::optional<std::string> messageOfCurrentException()
{
    try {
        throw;
    } catch (const SilentAbort&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace hexquill::form
