/*
 * Declares one factory and one options check for each output language. A factory builds a
 * ByteReceiver that writes the table text to the given ByteSink from WriterOptions. A check
 * returns a message when the options cannot give a valid table, and nothing otherwise. kCNameRules
 * holds the C naming rules that more than one writer applies.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/bytes/byte_receiver.h"
#include "conversion/streaming/stream_converter.h"
#include "conversion/writers/identifiers.h"

// One factory and one check of the options per output language; the registry
// (byte_writers.cpp) lists them.
namespace hexquill {

std::unique_ptr<ByteReceiver> makeCWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkCOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makeCppArrayWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkCppArrayOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makeCSharpWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkCSharpOptions(const WriterOptions& options);

// Java switches from byte literals to hex in string constants once the table passes kJvmPlainLimit
// bytes.
std::unique_ptr<ByteReceiver> makeJavaWriter(const WriterOptions& options, ByteSink& out);
// Java allows '$' in names, bars java and String, and caps perLine at kJvmMaxPerLine.
std::optional<std::string> checkJavaOptions(const WriterOptions& options);

// Kotlin switches from byteArrayOf to raw hex strings past kJvmPlainLimit bytes.
std::unique_ptr<ByteReceiver> makeKotlinWriter(const WriterOptions& options, ByteSink& out);
// Kotlin bars underscore-only names and caps perLine at kJvmMaxPerLine.
std::optional<std::string> checkKotlinOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makeRustWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkRustOptions(const WriterOptions& options);

// Go lines are tab-indented, and the last element keeps its comma.
std::unique_ptr<ByteReceiver> makeGoWriter(const WriterOptions& options, ByteSink& out);
// Go names are case-sensitive and must not be byte.
std::optional<std::string> checkGoOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makePythonWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkPythonOptions(const WriterOptions& options);

// JavaScript writes a Uint8Array from an array literal, and empty input gives an empty array.
std::unique_ptr<ByteReceiver> makeJavaScriptWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkJavaScriptOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makeTypeScriptWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkTypeScriptOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makePascalWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkPascalOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makeVbNetWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkVbNetOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makeNasmWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkNasmOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makeMasmWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkMasmOptions(const WriterOptions& options);

// GAS writes one .byte list under a label and, when lengthSymbol is set, a name_len symbol set to
// the table's size.
std::unique_ptr<ByteReceiver> makeGasWriter(const WriterOptions& options, ByteSink& out);
// GAS names are compared without regard to case.
std::optional<std::string> checkGasOptions(const WriterOptions& options);

// Lua writes a local table whose first byte sits at index 1.
std::unique_ptr<ByteReceiver> makeLuaWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkLuaOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makeCStringWriter(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkCStringOptions(const WriterOptions& options);

std::unique_ptr<ByteReceiver> makeBase64Writer(const WriterOptions& options, ByteSink& out);
std::optional<std::string> checkBase64Options(const WriterOptions& options);

// The rules of a C table's name, which the C string keeps too.
extern const IdentifierRules kCNameRules;

} // namespace hexquill
