/*
 * Lays out a dotted column as groups, walking its text so that each UTF-8 character other than the
 * separator stands for the next byte. A new group opens after a separator or after four bytes, and
 * each group's derived fields and the shared marks are then filled in.
 */
#include "conversion/readers/dotted_column.h"

#include <algorithm>

#include "conversion/readers/dump_text.h"

namespace hexquill::dump {

DottedColumn planDottedColumn(std::string_view column, std::string_view separator, std::size_t count)
{
    DottedColumn plan;
    // A separator below 0x80 or starting with the dot's 0xC2 could be taken for a shown character,
    // so the plan is left without groups.
    if (separator.empty() || separator.size() > 4 || static_cast<unsigned char>(separator.front()) < 0x80 ||
        static_cast<unsigned char>(separator.front()) == 0xC2 || column.empty())
        return plan;
    std::vector<DottedGroup>& groups = plan.groups;
    groups.emplace_back();
    std::size_t index = 0, separators = 0;
    for (std::size_t at = 0; at < column.size();) {
        if (column.substr(at).starts_with(separator)) {
            // A second separator in a row opens an empty group that carries only that separator.
            if (groups.back().separated != 0) {
                groups.emplace_back();
                groups.back().firstByte = static_cast<std::uint16_t>(index);
            }
            groups.back().separated = static_cast<std::uint8_t>(separator.size());
            ++separators;
            at += separator.size();
            continue;
        }
        if (index == count)
            break;
        if (groups.back().separated != 0 || groups.back().bytes == 4) {
            groups.emplace_back();
            groups.back().firstByte = static_cast<std::uint16_t>(index);
        }
        ++groups.back().bytes;
        at += utf8Length(static_cast<unsigned char>(column[at]));
        ++index;
    }
    if (index != count)
        return {};
    for (DottedGroup& group : groups) {
        group.byteBits = static_cast<std::uint8_t>((1u << group.bytes) - 1);
        group.plainLength = static_cast<std::uint8_t>(group.bytes + group.separated);
        // Selects the block of 16 kDotShuffles entries for this separator length, to which the dot
        // pattern is added.
        group.shuffles = static_cast<std::uint8_t>(16 * group.separated);
    }
    plan.marks[4] = 0xC2;
    plan.marks[5] = 0xB7;
    std::copy(separator.begin(), separator.end(), plan.marks.begin() + 6);
    // Every byte shows at most two characters (a dot), so 16 bytes with three 3-byte separators
    // give 32 + 9 = 41.
    plan.longest = 2 * count + separators * separator.size();
    plan.fitsSsse3 = count <= 16 && std::all_of(groups.begin(), groups.end(), [](const DottedGroup& group) {
                      return group.separated == 0 || group.bytes == 4;
                  });
    return plan;
}

} // namespace hexquill::dump
