#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bytes/byte_receiver.h"
#include "stream_converter.h"

// One factory and one check of the options per output language; the registry
// (byte_writers.cpp) lists them.
namespace hexquill {

#define HEXQUILL_LANGUAGE_WRITER(Language)                                                               \
    std::unique_ptr<ByteReceiver> make##Language##Writer(const WriterOptions& options, ByteSink& out); \
    std::optional<std::string> check##Language##Options(const WriterOptions& options);

HEXQUILL_LANGUAGE_WRITER(C)
HEXQUILL_LANGUAGE_WRITER(CppArray)
HEXQUILL_LANGUAGE_WRITER(CSharp)
HEXQUILL_LANGUAGE_WRITER(Java)
HEXQUILL_LANGUAGE_WRITER(Kotlin)
HEXQUILL_LANGUAGE_WRITER(Rust)
HEXQUILL_LANGUAGE_WRITER(Go)
HEXQUILL_LANGUAGE_WRITER(Python)
HEXQUILL_LANGUAGE_WRITER(JavaScript)
HEXQUILL_LANGUAGE_WRITER(TypeScript)
HEXQUILL_LANGUAGE_WRITER(Pascal)
HEXQUILL_LANGUAGE_WRITER(VbNet)
HEXQUILL_LANGUAGE_WRITER(Nasm)
HEXQUILL_LANGUAGE_WRITER(Masm)
HEXQUILL_LANGUAGE_WRITER(Gas)
HEXQUILL_LANGUAGE_WRITER(Lua)
HEXQUILL_LANGUAGE_WRITER(CString)
HEXQUILL_LANGUAGE_WRITER(Base64)

#undef HEXQUILL_LANGUAGE_WRITER

// Reserved words of the C family, shared by the C table and the C string.
extern const std::initializer_list<std::string_view> kCReservedWords;
// Reserved words of JavaScript, which TypeScript keeps too.
extern const std::initializer_list<std::string_view> kJavaScriptReservedWords;

} // namespace hexquill
