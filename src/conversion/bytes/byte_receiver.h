#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/streaming/stream_converter.h"

// Where the dump readers and the byte writers meet: a reader decodes a dump
// into bytes and hands them, in order, to a ByteReceiver; a writer is a
// ByteReceiver that turns them into text (a table in some language, a hex
// stream, the raw bytes) for a ByteSink.
namespace hexquill {

// Takes decoded bytes in pieces of any size, in memory order.
class ByteReceiver {
public:
    virtual ~ByteReceiver() = default;
    virtual void take(std::span<const std::uint8_t> bytes) = 0;
    // No more bytes come: writes whatever was held back.
    virtual void finish() = 0;
};

// Collects every byte in one vector; for whole texts, tests and the window.
class ByteCollector : public ByteReceiver {
public:
    void take(std::span<const std::uint8_t> data) override { bytes.insert(bytes.end(), data.begin(), data.end()); }
    void finish() override {}
    std::vector<std::uint8_t> bytes;
};

enum class HexCase { Upper, Lower };
enum class ValueBase { Hex, Decimal };

// How a writer lays out its table. Every writer honours the options that make
// sense for its language; a writer's own default applies where one is unset.
struct WriterOptions {
    std::string name = "data";          // the table's identifier
    std::optional<std::size_t> perLine; // bytes per output line
    HexCase hexCase = HexCase::Upper;
    ValueBase base = ValueBase::Hex;    // how the languages' number lists write each byte
    bool lengthSymbol = true;           // NAME_len beside the table, where the language has none of its own
    bool escapeAll = false;             // the C string writes printable characters as escapes too
};

} // namespace hexquill
