#include "conversion/writers/bin_writer.h"

namespace hexquill {

namespace {

class BinWriter : public ByteReceiver {
public:
    explicit BinWriter(ByteSink& out) : out_(out) {}
    void take(std::span<const std::uint8_t> bytes) override
    {
        out_.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    void finish() override {}

private:
    ByteSink& out_;
};

} // namespace

std::unique_ptr<ByteReceiver> makeBinWriter(const WriterOptions&, ByteSink& out) { return std::make_unique<BinWriter>(out); }

} // namespace hexquill
