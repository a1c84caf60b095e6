#pragma once

#include <stdexcept>

namespace hexquill {

// A read or write failed; what() holds the system's reason.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class ReadError : public IoError {
public:
    using IoError::IoError;
};
class WriteError : public IoError {
public:
    using IoError::IoError;
};

} // namespace hexquill
