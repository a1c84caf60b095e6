#include "conversion/streaming/stream_writers.h"

#include "conversion/streaming/cpp_elements.h"

#include <algorithm>
#include <stdexcept>

namespace hexquill {

AssignmentStream::AssignmentStream(AssignmentStyle style, OutputBlock& out) : out_(out)
{
    // Byte number 0, raised before each line.
    const std::string line = std::string(kTableName) + std::string(style.open) + "0" + std::string(style.middle) + "00" +
                             std::string(style.close) + "\n";
    if (line.size() + 24 > kLineCapacity)
        throw std::length_error("table style too long");
    std::memcpy(line_, line.data(), line.size());
    digitsStart_ = kTableName.size() + style.open.size();
    digitsEnd_ = digitsStart_ + 1;
    pairAt_ = digitsEnd_ + style.middle.size();
    length_ = line.size();
}

TableStream makeTableStream(TableKind kind, OutputBlock& out, const StreamSettings& settings)
{
    switch (kind) {
    case TableKind::Delphi: return TableStream(std::in_place_type<AssignmentStream>, kDelphiStyle, out);
    case TableKind::Vb: return TableStream(std::in_place_type<AssignmentStream>, kVbStyle, out);
    case TableKind::Asm: return TableStream(std::in_place_type<AsmStream>, out);
    case TableKind::Cpp: break;
    }
    return TableStream(std::in_place_type<CppStream>, out, settings.pageStepBytes,
                       kernels().ssse3);
}

void AssignmentStream::carry()
{
    lastDigit_ = '0';
    std::size_t at = digitsEnd_ - 1;
    while (at > digitsStart_ && line_[at - 1] == '9')
        line_[--at] = '0';
    if (at > digitsStart_) {
        ++line_[at - 1];
        return;
    }
    // All nines: one digit more, and what follows the number moves on by one.
    // The last digit's place becomes an inner digit, a 0.
    line_[digitsEnd_ - 1] = '0';
    std::memmove(line_ + digitsEnd_ + 1, line_ + digitsEnd_, length_ - digitsEnd_);
    line_[digitsStart_] = '1';
    ++digitsEnd_;
    ++pairAt_;
    ++length_;
}

void CppStream::holdOtherPair(std::string_view pair)
{
    // Shorter or longer pairs come only from odd lines, and are a few
    // characters at most.
    const std::size_t length = std::min<std::size_t>(pair.size(), 0xFFFF);
    const char head[3] = {0, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
    held_.append(std::string_view(head, sizeof head));
    held_.append(pair.substr(0, length));
    runLength_ = 0;
}

void CppStream::finish()
{
    if (knownCount_ >= 0) {
        if (byteCount_ != knownCount_)
            throw InputChanged();
        return;
    }
    if (byteCount_ == 0)
        return;
    out_.write(cppTableHead(kTableName, byteCount_));
    const std::string_view held = held_.view();
    std::int64_t left = byteCount_;
    for (std::size_t at = 0; at < held.size();) {
        const auto run = static_cast<unsigned char>(held[at++]);
        if (run == 0) {
            const std::size_t length = static_cast<unsigned char>(held[at]) | static_cast<unsigned char>(held[at + 1]) << 8;
            const std::string_view pair = held.substr(at + 2, length);
            at += 2 + length;
            const std::string element = "0x" + std::string(pair) + ",";
            out_.write(--left == 0 ? closeCppTable(element) : element);
            continue;
        }
        // The table's last element is closed apart.
        const std::size_t plain = left == run ? run - 1u : run;
        out_.advanceTo(writeCppElements(out_.room(plain * kCppElementBytes), held.data() + at, plain, vectorElements_));
        at += 2 * plain;
        left -= static_cast<std::int64_t>(plain);
        if (plain < run) {
            out_.write(closeCppTable("0x" + std::string(held.substr(at, 2)) + ","));
            at += 2;
            --left;
        }
    }
    held_.release();
}

void CppStream::writeElement(std::string_view pair)
{
    if (byteCount_ > knownCount_)
        throw InputChanged();
    if (byteCount_ == 1)
        out_.write(cppTableHead(kTableName, knownCount_));
    if (byteCount_ < knownCount_) {
        char* at = out_.room(pair.size() + 3);
        *at++ = '0';
        *at++ = 'x';
        at = copyPair(at, pair);
        *at++ = ',';
        out_.advanceTo(at);
        return;
    }
    out_.write(closeCppTable("0x" + std::string(pair) + ","));
}

} // namespace hexquill
