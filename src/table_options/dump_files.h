#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// The files of "Open dump..." and "Save bytes as...". Errors are
// std::runtime_error with a message for the error box that names the file.
namespace hexquill::options {

// The text of the file at path for the input page. Refused when it is not
// UTF-8 text or would take more than capacity; a UTF-8 byte order mark is
// dropped.
std::string readDumpFile(const std::filesystem::path& path, std::size_t capacity);

// Writes exactly bytes to the file at path, replacing what it held only once
// all of them are written: a write that fails leaves the file as it was.
void writeBytesFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The name a "Save bytes as" dialog gives back, with ".bin" added when the
// "Binary files" filter was chosen and the name has no extension of its own.
std::filesystem::path bytesFileName(const std::filesystem::path& chosen, bool binaryFilter);

// A file name as the window's messages show it.
std::string shownFileName(const std::filesystem::path& path);

} // namespace hexquill::options
