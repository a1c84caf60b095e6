#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace hexquill {

// A count kept as decimal digits, raised by one without converting each time.
// Starts at 0.
class DecimalCounter {
public:
    static constexpr std::size_t kPaddedSize = 32;
    void increment()
    {
        std::size_t i = length_;
        while (i > 0 && digits_[i - 1] == '9')
            digits_[--i] = '0';
        if (i > 0) {
            ++digits_[i - 1];
        } else if (length_ + 1 < kPaddedSize) { // all nines: one digit more
            digits_[0] = '1';
            digits_[length_++] = '0';
        }
    }
    std::string_view digits() const { return {digits_, length_}; }
    // Copies kPaddedSize bytes to at (the digits, then padding); returns the
    // end of the digits.
    char* copyTo(char* at) const
    {
        std::memcpy(at, digits_, kPaddedSize);
        return at + length_;
    }

private:
    char digits_[kPaddedSize] = {'0'};
    std::size_t length_ = 1;
};

} // namespace hexquill
