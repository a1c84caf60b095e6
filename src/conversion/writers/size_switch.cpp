#include "conversion/writers/size_switch.h"

namespace hexquill {

SizeSwitch::SizeSwitch(std::size_t limit, SmallFactory small, LargeFactory large)
    : limit_(limit), small_(std::move(small)), large_(std::move(large))
{
}

void SizeSwitch::take(std::span<const std::uint8_t> bytes)
{
    if (!chosen_) {
        if (held_.size() + bytes.size() <= limit_) {
            held_.insert(held_.end(), bytes.begin(), bytes.end());
            return;
        }
        chosen_ = large_();
        chosen_->take(held_);
        held_ = {};
    }
    chosen_->take(bytes);
}

void SizeSwitch::finish()
{
    if (!chosen_) {
        chosen_ = small_(held_.size());
        chosen_->take(held_);
    }
    chosen_->finish();
}

} // namespace hexquill
