#include "stream_writers.h"

namespace hexquill {

AssignmentStream::AssignmentStream(AssignmentStyle style, OutputBlock& out)
    : prefix_(std::string(kTableName) + std::string(style.open)), middle_(style.middle),
      close_(std::string(style.close) + "\n"), out_(out)
{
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
