#pragma once

#include <exception>
#include <optional>
#include <string>

// What becomes of an error that escapes an event handler, the same in every
// window: the window shows the message in its error box, except for a
// SilentAbort, which ends the handler and shows nothing.
namespace hexquill::form {

// Thrown to end a handler quietly.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// The message the error box shows for the exception being handled: its
// what() for a std::exception, "Unknown error" for anything else, and none
// for a SilentAbort. Call only inside a catch block.
std::optional<std::string> messageOfCurrentException();

} // namespace hexquill::form
