#include "stream_writers.h"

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

void CppStream::finish()
{
    if (knownCount_ >= 0) {
        if (byteCount_ != knownCount_)
            throw InputChanged();
        return;
    }
    if (byteCount_ == 0)
        return;
    const std::string last = closeCppTable(body_.view().substr(lastElement_));
    body_.truncate(lastElement_);
    body_.append(last);
    out_.write(cppTableHead(kTableName, byteCount_));
    out_.write(body_.view());
    body_.release();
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
