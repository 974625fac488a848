/*
 * Tests typed digits one key at a time; the prefix check replays an entry through the single-key
 * rule, so the two cannot disagree.
 */
#include "gameflow/entry.h"

namespace tarvik::gameflow {

bool mayFollow(std::string_view entry, char digit)
{
    if (digit < '0' || digit > '9')
        return false;
    if (entry.size() >= 4)
        return false;
    if (entry.find(digit) != std::string_view::npos)
        return false;
    return !(entry.empty() && digit == '0');  // a number never starts with 0
}

bool isEntryPrefix(std::string_view entry)
{
    // In "1231" the last 1 is tested against "123" and refused.
    for (std::size_t typed = 0; typed < entry.size(); ++typed) {
        if (!mayFollow(entry.substr(0, typed), entry[typed]))
            return false;
    }
    return true;
}

}  // namespace tarvik::gameflow
