#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "conversion/bytes/byte_receiver.h"

namespace hexquill {

// Writes a table in a language's plain form while it is small and in a form
// that compiles at any size once it grows past a limit: the first bytes are
// held (at most the limit) until either the end comes or the limit is passed.
class SizeSwitch : public ByteReceiver {
public:
    // The small form learns how many bytes it gets, all of them held.
    using SmallFactory = std::function<std::unique_ptr<ByteReceiver>(std::size_t byteCount)>;
    using LargeFactory = std::function<std::unique_ptr<ByteReceiver>()>;
    SizeSwitch(std::size_t limit, SmallFactory small, LargeFactory large);
    void take(std::span<const std::uint8_t> bytes) override;
    void finish() override;

private:
    std::size_t limit_;
    SmallFactory small_;
    LargeFactory large_;
    std::vector<std::uint8_t> held_;
    std::unique_ptr<ByteReceiver> chosen_;
};

} // namespace hexquill
