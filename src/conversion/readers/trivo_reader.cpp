// Trivo data, the window's own input: an 8-digit address, up to eight hex
// pairs and the ASCII column. Its pairs are decoded strictly.
#include "conversion/readers/pair_column_reader.h"

namespace hexquill::dump {

namespace {

class TrivoReader : public PairColumnReader {
public:
    explicit TrivoReader(ByteTrack& track) : PairColumnReader(track, 8, 8, 8) {}
    std::string caption() const override { return "Trivo data"; }
};

} // namespace

std::unique_ptr<FormatReader> makeTrivoReader(ByteTrack& track) { return std::make_unique<TrivoReader>(track); }

} // namespace hexquill::dump
